// Copyright Orvo Studio authors.
// The session's scene renderers follow the current scenes of their canvases.

#include "Model/ScenesModel.h"
#include "Model/VerticalScenesModel.h"
#include "QuickSceneRenderer.h"
#include "Session.h"

namespace Orvo {

void Session::startSceneRenderers()
{
    QuickSceneRenderer* landscape = sceneRenderer();
    landscape->setScene(currentScene());
    connect(m_scenes, &ScenesModelBase::currentSceneChanged, landscape,
        [this, landscape] { landscape->setScene(m_scenes->currentScene()); });
    // The portrait renderer is made on first use; once made it follows the
    // portrait list too.
    connect(m_verticalScenesModel, &ScenesModelBase::currentSceneChanged, this, [this] {
        if (m_verticalSceneRenderer)
            m_verticalSceneRenderer->setScene(m_verticalScenesModel->currentScene());
    });
}

} // namespace Orvo
