// Copyright Orvo Studio authors.
#pragma once

// The audio tracks that play in one scene, as the mixer shows them: the
// columns of the audio track scene matrix filtered for the current scene
// (with its portrait twin from the portrait list).
//
// A pass-through proxy of its source model that keeps the scene it is given;
// it does not filter by scene yet.
//
// Threading: main thread only.
// Ownership: a QObject child of `parent` (the session); does not own the
// portrait list or the scene.

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

namespace Orvo {

class Scene;
class VerticalScenesModel;

class AudioTracksFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    AudioTracksFilterModel(VerticalScenesModel* portraitScenes, QObject* parent);
    ~AudioTracksFilterModel() override;

    void setScene(Scene* scene);
    Scene* scene() const;
    // How often a scene was given; the mixer follows each.
    int sceneUpdates() const { return m_sceneUpdates; }

private:
    QPointer<VerticalScenesModel> m_portraitScenes;
    QPointer<Scene> m_scene;
    int m_sceneUpdates = 0;
};

} // namespace Orvo
