// Copyright Orvo Studio authors.
#include "Model/Audio/AudioTracksFilterModel.h"

#include "Model/Scene.h"
#include "Model/VerticalScenesModel.h"

namespace Orvo {

AudioTracksFilterModel::AudioTracksFilterModel(VerticalScenesModel* portraitScenes, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_portraitScenes(portraitScenes)
{
}

AudioTracksFilterModel::~AudioTracksFilterModel() = default;

void AudioTracksFilterModel::setScene(Scene* scene)
{
    m_scene = scene;
    ++m_sceneUpdates;
    invalidateFilter();
}

Scene* AudioTracksFilterModel::scene() const { return m_scene; }

} // namespace Orvo
