// Copyright Orvo Studio authors.
#pragma once

// Undo step of an item's flip: negates the readable scale of one dimension
// and mirrors a crop offset, so the same part of the content stays visible.
// A flip is its own inverse, so revert() flips again. It finds the item by
// identifier each time: a lost item makes execute() answer false and
// revert() report a corrupted undo stack.
//
// Threading: main thread only.

#include <QtCore/QString>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class FlipCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(FlipCommand, UndoCommand, 0x464C4950)

public:
    enum class Direction { kHorizontal, kVertical };

    FlipCommand(base::UnguessableToken itemId, Direction direction);
    ~FlipCommand() override;

    std::string_view commandId() const override { return "FlipCommand"; }
    QString description() const override;
    bool execute() override;
    void revert() override;

private:
    bool flip();

    const base::UnguessableToken m_itemId;
    const Direction m_direction;
};

} // namespace Orvo
