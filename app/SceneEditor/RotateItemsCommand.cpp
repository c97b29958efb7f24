// Copyright Orvo Studio authors.
#include "SceneEditor/RotateItemsCommand.h"

#include "Core/ObjectIDPtr.h"
#include "Model/SceneObject.h"
#include "base/check.h"

namespace Orvo {

RotateItemsCommand::RotateItemsCommand(State state)
    : m_state(std::move(state))
{
    const qsizetype n = m_state.ids.size();
    CHECK_EQ(m_state.newRotations.size(), n);
    CHECK_EQ(m_state.newPositions.size(), n);
    CHECK_EQ(m_state.oldRotations.size(), n);
    CHECK_EQ(m_state.oldPositions.size(), n);
}

RotateItemsCommand::~RotateItemsCommand() = default;

bool RotateItemsCommand::execute()
{
    bool any = false;
    for (qsizetype i = 0; i < m_state.ids.size(); ++i) {
        if (!m_state.ids[i])
            continue;
        any = true;
        if (SceneObject* layer = ObjectIDPtr<SceneObject>(*m_state.ids[i]).get()) {
            layer->setRotation(m_state.newRotations[i]);
            layer->setPosition(m_state.newPositions[i]);
        }
    }
    return any;
}

void RotateItemsCommand::revert()
{
    for (qsizetype i = 0; i < m_state.ids.size(); ++i) {
        if (!m_state.ids[i])
            continue;
        SceneObject* layer = ObjectIDPtr<SceneObject>(*m_state.ids[i]).get();
        if (!layer) {
            notifyStackCorruption();
            continue;
        }
        layer->setRotation(m_state.oldRotations[i]);
        layer->setPosition(m_state.oldPositions[i]);
    }
}

} // namespace Orvo
