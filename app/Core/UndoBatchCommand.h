// Copyright Orvo Studio authors.
#pragma once

// Stands for everything done while a batch of the UndoSystem was open (a
// multi-step operation the user undoes as one step). The undo system calls
// execute() when the batch begins, hands over the commands recorded inside it
// in onBatchEnded(), and records the batch as one command when that answers
// true. A batch never merges with a following command.
//
// Threading: main thread only.

#include "Core/UndoCommand.h"

namespace Orvo {

class UndoBatchCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(UndoBatchCommand, UndoCommand, 0xA2C4193C)

public:
    bool mergeWith(UndoCommand* next) final;

    // Receives the commands recorded inside the batch, oldest first; it may
    // keep any of them (move them out), the rest are destroyed after the call.
    // Answers whether the batch is to be recorded.
    virtual bool onBatchEnded(UndoCommandList commands) = 0;
};

} // namespace Orvo
