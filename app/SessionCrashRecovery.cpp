// Copyright Orvo Studio authors.
// Crash recovery of the session load: whether the previous run crashed while
// restoring, and what the user is offered then.
//
// Least form: the session keeps no restore context yet (the load that would
// hold one comes with the session's persistence), so there is never a crash
// to recover from and the load goes on normally.

#include "Session.h"

namespace Orvo {

bool Session::maybeStartCrashRecovery()
{
    return false;
}

} // namespace Orvo
