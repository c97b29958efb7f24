// Copyright Orvo Studio authors.
#pragma once

// Builds the undo step of a numeric size change (the inspector's width and
// height fields): each layer's frame, content offset and content scale
// before and after. A layer that is gone is skipped in both directions.
//
// Threading: main thread only.

#include <memory>

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

struct ItemSizeFrames
{
    QList<QRectF> rects;
    QList<QPointF> offsets;
    QList<QPointF> scales;
};

std::unique_ptr<UndoCommand> CreateChangeItemSizeCommand(
    QList<base::UnguessableToken> ids, ItemSizeFrames before, ItemSizeFrames after);

} // namespace Orvo
