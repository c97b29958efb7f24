// Copyright Orvo Studio authors.
#include "SceneEditor/ScaleItemsCommand.h"

#include "Core/ObjectIDPtr.h"
#include "Model/SceneObject.h"
#include "base/check.h"

namespace Orvo {
namespace {

void Apply(SceneObject* layer, const ScaleItemsCommand::Frames& frames, qsizetype i)
{
    const QRectF& rect = frames.rects[i];
    layer->setWidth(rect.width());
    layer->setHeight(rect.height());
    layer->setX(rect.x());
    layer->setY(rect.y());
    layer->setOffsetX(frames.offsets[i].x());
    layer->setOffsetY(frames.offsets[i].y());
    layer->setScaleX(frames.scales[i].x());
    layer->setScaleY(frames.scales[i].y());
}

} // namespace

ScaleItemsCommand::ScaleItemsCommand(State state)
    : m_state(std::move(state))
{
    const qsizetype n = m_state.ids.size();
    for (const Frames* frames : { &m_state.before, &m_state.after }) {
        CHECK_EQ(frames->rects.size(), n);
        CHECK_EQ(frames->offsets.size(), n);
        CHECK_EQ(frames->scales.size(), n);
    }
}

ScaleItemsCommand::~ScaleItemsCommand() = default;

bool ScaleItemsCommand::execute()
{
    bool changed = false;
    for (qsizetype i = 0; i < m_state.ids.size(); ++i) {
        if (!m_state.ids[i])
            continue;
        if (SceneObject* layer = ObjectIDPtr<SceneObject>(*m_state.ids[i]).get()) {
            Apply(layer, m_state.after, i);
            changed = true;
        }
    }
    return changed;
}

void ScaleItemsCommand::revert()
{
    for (qsizetype i = 0; i < m_state.ids.size(); ++i) {
        if (!m_state.ids[i])
            continue;
        if (SceneObject* layer = ObjectIDPtr<SceneObject>(*m_state.ids[i]).get())
            Apply(layer, m_state.before, i);
        else
            notifyStackCorruption();
    }
}

} // namespace Orvo
