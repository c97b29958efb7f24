// Copyright Orvo Studio authors.
#include "HorizontalWheelHandler.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>

namespace Orvo {

HorizontalWheelHandler::HorizontalWheelHandler(QObject* parent)
    : QObject(parent)
{
}

HorizontalWheelHandler::~HorizontalWheelHandler()
{
    if (m_source)
        m_source->removeEventFilter(this);
}

void HorizontalWheelHandler::setSource(QQuickItem* source)
{
    if (m_source == source)
        return;
    if (m_source)
        m_source->removeEventFilter(this);
    m_source = source;
    if (m_source)
        m_source->installEventFilter(this);
    emit sourceChanged();
}

void HorizontalWheelHandler::setTarget(QQuickItem* target)
{
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
}

bool HorizontalWheelHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (m_forwarding || watched != m_source || event->type() != QEvent::Wheel || !m_target)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint angle = wheel->angleDelta();
    if (angle.x() != 0 || angle.y() == 0)
        return QObject::eventFilter(watched, event);
    const QPoint pixels = wheel->pixelDelta();
    QWheelEvent turned(wheel->position(), wheel->globalPosition(), QPoint(pixels.y(), 0), QPoint(angle.y(), 0),
        wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
        wheel->pointingDevice());
    turned.setTimestamp(wheel->timestamp());
    turned.setAccepted(false);
    m_forwarding = true;
    QCoreApplication::sendEvent(m_target, &turned);
    m_forwarding = false;
    return turned.isAccepted();
}

} // namespace Orvo
