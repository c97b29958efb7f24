// Copyright Orvo Studio authors.
#include "Backend/AgentToolsServer.h"

namespace Orvo {

AgentToolsServer::AgentToolsServer() = default;

AgentToolsServer::~AgentToolsServer() = default;

} // namespace Orvo
