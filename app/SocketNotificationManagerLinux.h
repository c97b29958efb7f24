// Copyright Orvo Studio authors.
#pragma once

// The socket notification manager on Linux: each registered notifier is a
// watch of the platform kit's FileDescriptorWatcher on the dispatcher's own
// thread (its message pump is an epoll pump), so readiness arrives as a task
// of that thread, between other tasks and Qt events.
//
// Guarantees: a notifier gets no event after it was unregistered (also when
// its descriptor became ready in the same wake-up); an exception notifier is
// refused with a warning (nothing here reports out-of-band data).
// Threading: the dispatcher's thread, which must have a current default
// SingleThreadTaskRunner.

#include <map>
#include <memory>

#include "SocketNotificationManager.h"
#include "base/files/file_descriptor_watcher_posix.h"

namespace Orvo {

class SocketNotificationManagerLinux : public SocketNotificationManager
{
public:
    SocketNotificationManagerLinux();
    SocketNotificationManagerLinux(const SocketNotificationManagerLinux&) = delete;
    SocketNotificationManagerLinux& operator=(const SocketNotificationManagerLinux&) = delete;
    ~SocketNotificationManagerLinux() override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

private:
    void onReady(QSocketNotifier* notifier);

    // Lets this thread watch descriptors on its own pump.
    base::FileDescriptorWatcher m_watcherScope;
    std::map<QSocketNotifier*, std::unique_ptr<base::FileDescriptorWatcher::Controller>> m_watches;
};

} // namespace Orvo
