// Copyright Orvo Studio authors.
#include "QuickSceneRenderer.h"

#include <utility>

#include <QtQml/QQmlEngine>

#include "Model/Scene.h"
#include "Model/ScenesModelBase.h"
#include "Render/OSRRender.h"

namespace Orvo {

// static
oqk::scoped_qptr<QuickSceneRenderer> QuickSceneRenderer::Create(
    QQmlEngine* engine, scoped_refptr<OSRRender> renderer, ScenesModelBase* scenes,
    streamcore::FrameSourceID frameSourceId)
{
    return oqk::scoped_qptr<QuickSceneRenderer>(
        new QuickSceneRenderer(engine, std::move(renderer), scenes, frameSourceId));
}

QuickSceneRenderer::QuickSceneRenderer(QQmlEngine* engine, scoped_refptr<OSRRender> renderer,
                                       ScenesModelBase* scenes,
                                       streamcore::FrameSourceID frameSourceId)
    : QObject(nullptr)
    , m_engine(engine)
    , m_renderer(std::move(renderer))
    , m_scenes(scenes)
    , m_frameSourceId(frameSourceId)
{
}

QuickSceneRenderer::~QuickSceneRenderer() = default;

void QuickSceneRenderer::setScene(Scene* scene) { m_scene = scene; }

Scene* QuickSceneRenderer::scene() const { return m_scene; }

void QuickSceneRenderer::setEnabled(bool enabled) { m_enabled = enabled; }

void QuickSceneRenderer::setStingerAudioTracksInitialized(bool initialized)
{
    m_stingerAudioTracksInitialized = initialized;
}

ScenesModelBase* QuickSceneRenderer::scenes() const { return m_scenes; }

} // namespace Orvo
