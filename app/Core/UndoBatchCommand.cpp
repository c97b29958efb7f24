// Copyright Orvo Studio authors.
#include "Core/UndoBatchCommand.h"

namespace Orvo {

bool UndoBatchCommand::mergeWith(UndoCommand*) { return false; }

} // namespace Orvo
