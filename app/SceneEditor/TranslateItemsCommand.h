// Copyright Orvo Studio authors.
#pragma once

// The undo step of a finished layer drag: undo puts every layer back at its
// original position, redo moves it by the delta the drag applied (snap
// included). Layers are named by identifier; one that is gone is skipped in
// both directions and the others still move.
//
// Threading: main thread only.

#include <QtCore/QList>
#include <QtCore/QPointF>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class TranslateItemsCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(TranslateItemsCommand, UndoCommand, 0x54524E53)

public:
    struct State
    {
        QList<base::UnguessableToken> ids;
        QList<QPointF> originalPositions;
        QPointF delta;
    };

    explicit TranslateItemsCommand(State state);
    ~TranslateItemsCommand() override;

    std::string_view commandId() const override { return "TranslateItemsCommand"; }
    QString description() const override { return QStringLiteral("Move"); }
    bool execute() override;
    void revert() override;

private:
    const State m_state;
};

} // namespace Orvo
