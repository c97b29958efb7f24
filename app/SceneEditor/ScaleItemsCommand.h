// Copyright Orvo Studio authors.
#pragma once

// The undo step of a finished scaling or handle-crop gesture: each layer's
// frame (x, y, width, height), content offset and content scale before and
// after. A layer destroyed during the gesture has an empty entry and is
// skipped; one that another command removed later is reported as stack
// corruption on undo and the others still change.
//
// Threading: main thread only.

#include <optional>

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class ScaleItemsCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(ScaleItemsCommand, UndoCommand, 0x5343414C)

public:
    struct Frames
    {
        QList<QRectF> rects;
        QList<QPointF> offsets;
        QList<QPointF> scales;
    };
    struct State
    {
        QList<std::optional<base::UnguessableToken>> ids;
        Frames before;
        Frames after;
    };

    explicit ScaleItemsCommand(State state);
    ~ScaleItemsCommand() override;

    std::string_view commandId() const override { return "ScaleItemsCommand"; }
    QString description() const override { return QStringLiteral("Scale"); }
    bool execute() override;
    void revert() override;

private:
    const State m_state;
};

} // namespace Orvo
