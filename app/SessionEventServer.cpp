// Copyright Orvo Studio authors.
// The session's local event server: the event router and its registries on
// the session's protocol thread, the HTTP server, the overlay relay.
//
// No server is started yet; the calls keep their place in the session's
// start-up and shutdown order.

#include "Session.h"

namespace Orvo {

void Session::initializeEventServer() { }

void Session::shutdownEventServer() { }

} // namespace Orvo
