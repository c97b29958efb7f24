// Copyright Orvo Studio authors.
#pragma once

// The object that owns the native services of Orvo.Backend that live as long
// as the session (System, AudioContextModel, SoftwareUpdateController): each
// is made on first use as a direct QObject child of it, so it goes with that
// object. The session registers itself here for its lifetime; the services
// reach the session only through this, so their library links below it.
//
// Asking for the owner while none is registered is a start-up or shutdown
// ordering bug and stops the process.
//
// Threading: main thread only.
// Ownership: holds the owner weakly; a destroyed owner is withdrawn by itself.

class QObject;

namespace Orvo {

class BackendServiceOwner
{
public:
    // The registered owner.
    static QObject& Get();
    static bool IsRegistered();
    // Registers `owner`; null withdraws the registered one. Registering a
    // second owner while one is registered stops the process.
    static void Register(QObject* owner);
};

} // namespace Orvo
