// Copyright Orvo Studio authors.
#include "SceneEditor/TranslateItemsCommand.h"

#include "Core/ObjectIDPtr.h"
#include "Model/SceneObject.h"
#include "base/check.h"

namespace Orvo {

TranslateItemsCommand::TranslateItemsCommand(State state)
    : m_state(std::move(state))
{
    CHECK_EQ(m_state.ids.size(), m_state.originalPositions.size());
}

TranslateItemsCommand::~TranslateItemsCommand() = default;

bool TranslateItemsCommand::execute()
{
    bool moved = false;
    for (qsizetype i = 0; i < m_state.ids.size(); ++i) {
        if (SceneObject* layer = ObjectIDPtr<SceneObject>(m_state.ids[i]).get()) {
            layer->setPosition(m_state.originalPositions[i] + m_state.delta);
            moved = true;
        }
    }
    return moved;
}

void TranslateItemsCommand::revert()
{
    // A layer another command removed is skipped; the rest still go back.
    for (qsizetype i = 0; i < m_state.ids.size(); ++i) {
        if (SceneObject* layer = ObjectIDPtr<SceneObject>(m_state.ids[i]).get())
            layer->setPosition(m_state.originalPositions[i]);
    }
}

} // namespace Orvo
