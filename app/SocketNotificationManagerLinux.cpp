// Copyright Orvo Studio authors.
#include "SocketNotificationManagerLinux.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSocketNotifier>

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/single_thread_task_runner.h"

namespace Orvo {

// static
std::unique_ptr<SocketNotificationManager> SocketNotificationManager::Create(
    QAbstractEventDispatcher* /*dispatcher*/)
{
    return std::make_unique<SocketNotificationManagerLinux>();
}

SocketNotificationManagerLinux::SocketNotificationManagerLinux()
    : m_watcherScope(base::SingleThreadTaskRunner::GetCurrentDefault())
{
}

SocketNotificationManagerLinux::~SocketNotificationManagerLinux()
{
    // The watches stop before the scope that made them ends.
    m_watches.clear();
}

void SocketNotificationManagerLinux::registerSocketNotifier(QSocketNotifier* notifier)
{
    const auto fd = static_cast<int>(notifier->socket());
    auto callback = base::BindRepeating(
        &SocketNotificationManagerLinux::onReady, base::Unretained(this), notifier);
    std::unique_ptr<base::FileDescriptorWatcher::Controller> watch;
    switch (notifier->type()) {
    case QSocketNotifier::Read:
        watch = base::FileDescriptorWatcher::WatchReadable(fd, callback);
        break;
    case QSocketNotifier::Write:
        watch = base::FileDescriptorWatcher::WatchWritable(fd, callback);
        break;
    case QSocketNotifier::Exception:
        LOG(WARNING) << "Exception socket notifiers are not supported (descriptor " << fd << ")";
        return;
    }
    m_watches[notifier] = std::move(watch);
}

void SocketNotificationManagerLinux::unregisterSocketNotifier(QSocketNotifier* notifier)
{
    m_watches.erase(notifier);
}

void SocketNotificationManagerLinux::onReady(QSocketNotifier* notifier)
{
    // Registered means alive: Qt unregisters a notifier before it is
    // destroyed or disabled.
    if (!m_watches.count(notifier))
        return;
    QEvent event(QEvent::SockAct);
    QCoreApplication::sendEvent(notifier, &event);
}

} // namespace Orvo
