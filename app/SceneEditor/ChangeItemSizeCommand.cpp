// Copyright Orvo Studio authors.
#include "SceneEditor/ChangeItemSizeCommand.h"

#include "Core/ObjectIDPtr.h"
#include "Model/SceneObject.h"
#include "base/check.h"

namespace Orvo {
namespace {

class ChangeItemSizeCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(ChangeItemSizeCommand, UndoCommand, 0x53495A45)

public:
    ChangeItemSizeCommand(
        QList<base::UnguessableToken> ids, ItemSizeFrames before, ItemSizeFrames after)
        : m_ids(std::move(ids))
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
        for (const ItemSizeFrames* frames : { &m_before, &m_after }) {
            CHECK_EQ(frames->rects.size(), m_ids.size());
            CHECK_EQ(frames->offsets.size(), m_ids.size());
            CHECK_EQ(frames->scales.size(), m_ids.size());
        }
    }

    std::string_view commandId() const override
    {
        return oqk::rtti::subtle::WrappedTypeName<ChangeItemSizeCommand>::value;
    }
    QString description() const override { return QStringLiteral("Size"); }
    bool execute() override { return apply(m_after); }
    void revert() override { apply(m_before); }

private:
    bool apply(const ItemSizeFrames& frames)
    {
        bool changed = false;
        for (qsizetype i = 0; i < m_ids.size(); ++i) {
            SceneObject* layer = ObjectIDPtr<SceneObject>(m_ids[i]).get();
            if (!layer)
                continue;
            layer->setSize(frames.rects[i].size());
            layer->setPosition(frames.rects[i].topLeft());
            layer->setOffsetX(frames.offsets[i].x());
            layer->setOffsetY(frames.offsets[i].y());
            layer->setScaleX(frames.scales[i].x());
            layer->setScaleY(frames.scales[i].y());
            changed = true;
        }
        return changed;
    }

    const QList<base::UnguessableToken> m_ids;
    const ItemSizeFrames m_before;
    const ItemSizeFrames m_after;
};

} // namespace

std::unique_ptr<UndoCommand> CreateChangeItemSizeCommand(
    QList<base::UnguessableToken> ids, ItemSizeFrames before, ItemSizeFrames after)
{
    return std::make_unique<ChangeItemSizeCommand>(
        std::move(ids), std::move(before), std::move(after));
}

} // namespace Orvo
