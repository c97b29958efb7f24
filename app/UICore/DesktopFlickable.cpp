// Copyright Orvo Studio authors.
#include "DesktopFlickable.h"

#include <QtGui/QMouseEvent>

DesktopFlickable::DesktopFlickable(QQuickItem* parent)
    : QQuickFlickable(parent)
{
    // A flickable that stops being interactive mid-press (the canvas view
    // leaves pan mode) never sees the release.
    connect(this, &QQuickFlickable::interactiveChanged, this, [this] {
        if (!isInteractive())
            setPressed(false);
    });
}

DesktopFlickable::~DesktopFlickable() = default;

void DesktopFlickable::setDraggingEnabled(bool enabled)
{
    if (enabled == m_draggingEnabled)
        return;
    m_draggingEnabled = enabled;
    emit draggingEnabledChanged();
}

void DesktopFlickable::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
}

void DesktopFlickable::mousePressEvent(QMouseEvent* event)
{
    if (!m_draggingEnabled) {
        QQuickItem::mousePressEvent(event);
        return;
    }
    setPressed(true);
    event->accept();
}

void DesktopFlickable::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_draggingEnabled) {
        QQuickItem::mouseReleaseEvent(event);
        return;
    }
    setPressed(false);
    event->accept();
}
