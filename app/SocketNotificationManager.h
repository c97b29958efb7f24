// Copyright Orvo Studio authors.
#pragma once

// Serves the socket notifiers of one event dispatcher: while a notifier is
// registered, readiness of its descriptor is sent to it as QEvent::SockAct.
// Destroying the manager unregisters every notifier.
//
// Threading: the dispatcher's thread.
// Ownership: owned by the dispatcher, which it borrows; the notifiers are
// borrowed while registered.

#include <memory>

class QAbstractEventDispatcher;
class QSocketNotifier;

namespace Orvo {

class SocketNotificationManager
{
public:
    // The manager of this system for `dispatcher`.
    static std::unique_ptr<SocketNotificationManager> Create(QAbstractEventDispatcher* dispatcher);

    virtual ~SocketNotificationManager() = default;

    virtual void registerSocketNotifier(QSocketNotifier* notifier) = 0;
    virtual void unregisterSocketNotifier(QSocketNotifier* notifier) = 0;
};

} // namespace Orvo
