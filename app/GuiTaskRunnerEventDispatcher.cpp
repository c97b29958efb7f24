// Copyright Orvo Studio authors.
#include "GuiTaskRunnerEventDispatcher.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/private/qcoreapplication_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include "base/check.h"
#include "base/trace_event/trace_event.h"

namespace Orvo {

// static
GuiTaskRunnerEventDispatcher* GuiTaskRunnerEventDispatcher::CreateAndAttachToMainThread()
{
    auto* dispatcher = new GuiTaskRunnerEventDispatcher(QCoreApplication::instance());
    QThread::currentThread()->setEventDispatcher(dispatcher);
    QCoreApplicationPrivate::eventDispatcher = dispatcher;
    return dispatcher;
}

// static
GuiTaskRunnerEventDispatcher* GuiTaskRunnerEventDispatcher::Get()
{
    return qobject_cast<GuiTaskRunnerEventDispatcher*>(QCoreApplicationPrivate::eventDispatcher);
}

GuiTaskRunnerEventDispatcher::GuiTaskRunnerEventDispatcher(QObject* parent)
    : TaskRunnerEventDispatcher(parent)
{
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration())
        m_platformDispatcher.reset(integration->createEventDispatcher());
}

GuiTaskRunnerEventDispatcher::~GuiTaskRunnerEventDispatcher() = default;

void GuiTaskRunnerEventDispatcher::wakeUp()
{
    // The window system's reader wakes the application's dispatcher, this
    // one; the platform's dispatcher (the glib one in particular) processes
    // the window system's queue only once it was woken itself.
    if (m_platformDispatcher)
        m_platformDispatcher->wakeUp();
    if (m_nativeNestedLoop.load())
        return;
    TaskRunnerEventDispatcher::wakeUp();
}

bool GuiTaskRunnerEventDispatcher::sendPostedEvents()
{
    const bool hadPendingWakeUp = TaskRunnerEventDispatcher::sendPostedEvents();
    if (m_nativeNestedLoop.load())
        return hadPendingWakeUp;
    TRACE_EVENT2("event", "sendWindowSystemEvents", "windowSystemEventsQueued",
        QWindowSystemInterface::windowSystemEventsQueued(), "nonUserInputEventsQueued",
        QWindowSystemInterface::nonUserInputEventsQueued());
    runPlatformDispatcher();
    QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    return hadPendingWakeUp;
}

void GuiTaskRunnerEventDispatcher::beforeWait()
{
    if (!m_nativeNestedLoop.load())
        runPlatformDispatcher();
    TaskRunnerEventDispatcher::beforeWait();
}

void GuiTaskRunnerEventDispatcher::runPlatformDispatcher()
{
    if (!m_platformDispatcher)
        return;
    // The platform's dispatcher reads what its connection has queued (X11
    // input and expose events), hands it to Qt and flushes the requests made
    // meanwhile; it never waits here. The glib one does so only when it was
    // woken, so it is woken first.
    m_platformDispatcher->wakeUp();
    m_platformDispatcher->processEvents(QEventLoop::AllEvents);
}

void GuiTaskRunnerEventDispatcher::startingUp()
{
    TaskRunnerEventDispatcher::startingUp();
    if (m_platformDispatcher)
        m_platformDispatcher->startingUp();
}

void GuiTaskRunnerEventDispatcher::closingDown()
{
    if (m_platformDispatcher)
        m_platformDispatcher->closingDown();
    TaskRunnerEventDispatcher::closingDown();
}

} // namespace Orvo
