// Copyright Orvo Studio authors.
#include "InMemoryWindowStateHandler.h"

namespace Orvo {

InMemoryWindowStateHandler::InMemoryWindowStateHandler() = default;
InMemoryWindowStateHandler::~InMemoryWindowStateHandler() = default;

} // namespace Orvo
