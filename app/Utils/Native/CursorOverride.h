// Copyright Orvo Studio authors.
#pragma once

// The pointer as the editor shapes it: the application override cursor,
// per-item cursors drawn from icon files at an angle (the rotated resize and
// rotation cursors of the viewport's handles), hiding the system cursor
// (sliders hide it while their handle is dragged) and moving the pointer
// (scrub inputs warp it back at a screen edge).
//
// Rotated cursor pixmaps live in Qt's process-wide pixmap cache, keyed by the
// angle and the icon, so each (angle, icon) pair is rendered once; angles are
// snapped to `roundToNearest` degrees (whole degrees by default) first.
//
// QML singleton CursorOverride of Orvo.Utils.Native. GUI thread only.

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QPixmap>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include "oqk/qt/property.h"
#include "oqk/qt/property_notifier.h"

class CursorOverride : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hidden READ hidden WRITE setHidden BINDABLE bindableHidden)

public:
    // The edge of the square cursor pixmaps before rotation, in pixels.
    static constexpr int kCursorSize = 20;

    explicit CursorOverride(QObject* parent = nullptr);
    ~CursorOverride() override;

    bool hidden() const { return m_hidden.value(); }
    // Removes a binding, stores the value, then hides or shows the system
    // cursor (on every write, also an unchanged one). A binding on the
    // property (QML's `hidden: handle.pressed`) hides and shows it too.
    void setHidden(bool hidden);
    QBindable<bool> bindableHidden() { return m_hidden.bindable(); }

    // Pushes an application override cursor (they stack).
    Q_INVOKABLE void overrideCursor(Qt::CursorShape cursorShape);
    // Pops the top override cursor.
    Q_INVOKABLE void restoreOverrideCursor();

    // Gives `item` a cursor drawn from `icon` turned by `rotation` degrees.
    // The hot spot is `hotPoint` truncated to whole pixels; (-1, -1) is the
    // pixmap's centre. A null item is ignored.
    Q_INVOKABLE void setItemCursor(QQuickItem* item, const QUrl& icon, qreal rotation = 0,
        QPointF hotPoint = QPointF(-1, -1), int roundToNearest = 1);
    Q_INVOKABLE void unsetItemCursor(QQuickItem* item);

    // Moves the pointer to a global screen position.
    Q_INVOKABLE void setCursorPosition(QPointF position);

    // The angle a cursor is drawn at: `rotation` in [0, 360), then snapped to
    // the nearest multiple of `roundToNearest` (halves upward; may give 360)
    // when that is positive.
    static qreal SnappedAngle(qreal rotation, int roundToNearest);
    // The file Qt loads for `icon` (qrc: URLs become ":/" resource paths).
    static QString IconPath(const QUrl& icon);
    // The pixmap cache key of a cursor: the angle (4 decimals when not
    // snapped, none otherwise), "|", the icon path.
    static QString CacheKey(qreal angle, int roundToNearest, const QString& iconPath);
    // The cursor pixmap, from the cache or rendered and cached.
    static QPixmap CursorPixmap(const QUrl& icon, qreal rotation, int roundToNearest);

private:
    void showSystemCursor(bool show);

    oqk::Property<bool> m_hidden { false };
    oqk::PropertyNotifier m_hiddenNotifier;
    // Whether this object's blank override cursor is on Qt's stack.
    bool m_systemCursorHidden = false;
};
