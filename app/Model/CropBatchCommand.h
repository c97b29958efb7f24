// Copyright Orvo Studio authors.
#pragma once

// The undo step of one crop session on the canvas: the layer's whole stored
// form from before the session (taken when the command is made, before the
// session changes anything) and from its end. Everything recorded while the
// session ran is folded into it, so undo and redo restore the state before or
// after the whole crop.
//
// Threading: main thread only.

#include <memory>

#include "Core/UndoBatchCommand.h"

namespace Orvo {

class MementoUndoCommand;
class Object;

class CropBatchCommand : public UndoBatchCommand
{
    OQK_RTTI_DECLARE(CropBatchCommand, UndoBatchCommand, 0x43424154)

public:
    explicit CropBatchCommand(Object& target);
    ~CropBatchCommand() override;

    std::string_view commandId() const override { return "CropBatchCommand"; }
    QString description() const override;
    bool execute() override;
    void revert() override;
    bool onBatchEnded(UndoCommandList commands) override;

private:
    std::unique_ptr<MementoUndoCommand> m_memento;
    bool m_begun = false;
};

} // namespace Orvo
