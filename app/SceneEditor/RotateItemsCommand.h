// Copyright Orvo Studio authors.
#pragma once

// The undo step of a finished rotation of layers about the selection's
// centre: each layer's rotation (degrees) and position before and after. A
// layer destroyed during the gesture has an empty entry and is skipped; one
// that another command removed later is reported as stack corruption on
// undo and the others still turn back.
//
// Threading: main thread only.

#include <optional>

#include <QtCore/QList>
#include <QtCore/QPointF>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class RotateItemsCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(RotateItemsCommand, UndoCommand, 0x524F5441)

public:
    struct State
    {
        QList<std::optional<base::UnguessableToken>> ids;
        QList<double> newRotations;
        QList<QPointF> newPositions;
        QList<double> oldRotations;
        QList<QPointF> oldPositions;
    };

    explicit RotateItemsCommand(State state);
    ~RotateItemsCommand() override;

    std::string_view commandId() const override { return "RotateItemsCommand"; }
    QString description() const override { return QStringLiteral("Rotate"); }
    bool execute() override;
    void revert() override;

private:
    const State m_state;
};

} // namespace Orvo
