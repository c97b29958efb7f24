// Copyright Orvo Studio authors.
#pragma once

// What the agent tools share between their handlers: the backup of the
// session state taken before their last change, so that change can be
// taken back.
//
// The tools take no backup yet, so forgetting it has nothing to forget; the
// session already calls it on every restore, as the tools need.
//
// Threading: main thread only.

namespace Orvo::AgentToolsCommon {

// Forgets the backup of the session state taken before the tools' last
// change; run whenever a session has been restored.
void ResetMutationBackupState();

} // namespace Orvo::AgentToolsCommon
