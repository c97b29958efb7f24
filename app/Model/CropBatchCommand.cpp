// Copyright Orvo Studio authors.
#include "Model/CropBatchCommand.h"

#include "Model/MementoUndoCommand.h"
#include "Model/Object.h"

namespace Orvo {

CropBatchCommand::CropBatchCommand(Object& target)
    : m_memento(std::make_unique<MementoUndoCommand>(target, QStringLiteral("Crop")))
{
}

CropBatchCommand::~CropBatchCommand() = default;

QString CropBatchCommand::description() const { return QStringLiteral("Crop"); }

bool CropBatchCommand::execute()
{
    // Opening the batch applies nothing: the session changes the layer live.
    if (!m_begun) {
        m_begun = true;
        return true;
    }
    m_memento->execute();
    return true;
}

void CropBatchCommand::revert() { m_memento->revert(); }

bool CropBatchCommand::onBatchEnded(UndoCommandList)
{
    // The commands of the session are covered by the state after it.
    return m_memento->execute();
}

} // namespace Orvo
