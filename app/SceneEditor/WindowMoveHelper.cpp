// Copyright Orvo Studio authors.
#include "WindowMoveHelper.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>

WindowMoveHelper::WindowMoveHelper(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

WindowMoveHelper::~WindowMoveHelper() = default;

void WindowMoveHelper::setEnableDoubleClickToMaximize(bool enable)
{
    if (enable == m_enableDoubleClickToMaximize)
        return;
    m_enableDoubleClickToMaximize = enable;
    emit enableDoubleClickToMaximizeChanged();
}

void WindowMoveHelper::mousePressEvent(QMouseEvent* event)
{
    // Accepting makes this item the receiver of the moves that follow.
    if (event->buttons() & Qt::LeftButton)
        event->accept();
}

void WindowMoveHelper::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (QQuickWindow* w = window())
        w->startSystemMove();
}

void WindowMoveHelper::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_enableDoubleClickToMaximize && (event->buttons() & Qt::LeftButton)) {
        if (QQuickWindow* w = window())
            w->showMaximized();
    }
}
