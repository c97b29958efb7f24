// Copyright Orvo Studio authors.
#include "Core/UndoCommand.h"

#include <string>

#include "base/values.h"
#include "streamcore/crashpad.h"

namespace Orvo {

UndoCommand::UndoCommand()
    : m_created(base::TimeTicks::Now())
{
}

UndoCommand::~UndoCommand() = default;

bool UndoCommand::mergeWith(UndoCommand*) { return false; }

void UndoCommand::notifyStackCorruption()
{
    m_corrupted = true;
    base::Value::Dict context;
    context.Set("undoCommand", std::string(commandId()));
    streamcore::crashpad::SendErrorReportWithStackTrace(streamcore::Error::Severity::kCritical,
        "Undo stack corruption detected.", base::Value(std::move(context)));
}

} // namespace Orvo
