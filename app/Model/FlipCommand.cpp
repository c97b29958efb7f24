// Copyright Orvo Studio authors.
#include "Model/FlipCommand.h"

#include "Core/ObjectID.h"
#include "Model/Item.h"

namespace Orvo {

FlipCommand::FlipCommand(base::UnguessableToken itemId, Direction direction)
    : m_itemId(itemId)
    , m_direction(direction)
{
}

FlipCommand::~FlipCommand() = default;

QString FlipCommand::description() const
{
    return m_direction == Direction::kVertical ? QStringLiteral("Flip vertically")
                                               : QStringLiteral("Flip horizontally");
}

bool FlipCommand::execute() { return flip(); }

void FlipCommand::revert()
{
    if (!flip())
        notifyStackCorruption();
}

bool FlipCommand::flip()
{
    auto* item = qobject_cast<Item*>(internal::LookupObjectIDImpl(m_itemId));
    if (!item)
        return false;
    if (m_direction == Direction::kHorizontal) {
        item->setScaleX(-item->scaleX());
        if (item->offsetX() != 0)
            item->setOffsetX(-item->offsetX());
    } else {
        item->setScaleY(-item->scaleY());
        if (item->offsetY() != 0)
            item->setOffsetY(-item->offsetY());
    }
    return true;
}

} // namespace Orvo
