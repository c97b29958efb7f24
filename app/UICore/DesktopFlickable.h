// Copyright Orvo Studio authors.
#pragma once

// Qt Quick's Flickable with desktop presses: a press or release that reaches
// the flickable itself (no child took it) never starts or ends a flick.
// With `draggingEnabled` the flickable takes such a press and reports the
// held button in `pressed` (the canvas view shows a grabbing hand from it);
// without, it leaves the press to the items beneath. Wheel scrolling while
// interactive, flicking of drags that begin on children, bounds and
// attached scroll bars stay Flickable's own.
//
// Threading: GUI thread only.

#include <QtQml/qqmlregistration.h>
#include <QtQuick/private/qquickflickable_p.h>

class DesktopFlickable : public QQuickFlickable
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(bool draggingEnabled READ draggingEnabled WRITE setDraggingEnabled NOTIFY
            draggingEnabledChanged)

public:
    explicit DesktopFlickable(QQuickItem* parent = nullptr);
    ~DesktopFlickable() override;

    bool pressed() const { return m_pressed; }
    bool draggingEnabled() const { return m_draggingEnabled; }
    void setDraggingEnabled(bool enabled);

signals:
    void pressedChanged();
    void draggingEnabledChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setPressed(bool pressed);

    bool m_pressed = false;
    bool m_draggingEnabled = false;
};
