// Copyright Orvo Studio authors.
#include "Backend/AgentToolsCommon.h"

namespace Orvo::AgentToolsCommon {

void ResetMutationBackupState() { }

} // namespace Orvo::AgentToolsCommon
