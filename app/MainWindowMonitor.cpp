// Copyright Orvo Studio authors.
#include "MainWindowMonitor.h"

#include <QtCore/QEvent>
#include <QtGui/QWindow>

namespace Orvo {

MainWindowMonitor::MainWindowMonitor(QWindow* window)
    : QObject(window)
{
    m_hasFocus = window->isActive();
    m_sinceInput.start();
    window->installEventFilter(this);
}

MainWindowMonitor::~MainWindowMonitor() = default;

bool MainWindowMonitor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        m_hasFocus = true;
        break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        m_hasFocus = false;
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        m_sinceInput.restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Orvo
