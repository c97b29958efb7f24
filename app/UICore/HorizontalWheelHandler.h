// Copyright Orvo Studio authors.
#pragma once

// Turns the ordinary (purely vertical) wheel over `source` into a horizontal
// one for `target`, so that a row that only scrolls sideways follows the
// wheel. A wheel event that already carries a horizontal part, or none at
// all, passes unchanged. The incoming event counts as handled when the
// target accepts the turned one.
//
// Threading: GUI thread only.
// Ownership: borrows both items; an item that goes away is dropped.
//
//   HorizontalWheelHandler { source: flickable; target: flickable }

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace Orvo {

class HorizontalWheelHandler : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit HorizontalWheelHandler(QObject* parent = nullptr);
    ~HorizontalWheelHandler() override;

    QQuickItem* source() const { return m_source.data(); }
    void setSource(QQuickItem* source);
    QQuickItem* target() const { return m_target.data(); }
    void setTarget(QQuickItem* target);

signals:
    void sourceChanged();
    void targetChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickItem> m_source;
    QPointer<QQuickItem> m_target;
    // Set while the turned event is delivered: when the target is the
    // source, the filter sees it again and must let it through.
    bool m_forwarding = false;
};

} // namespace Orvo
