// Copyright Orvo Studio authors.
#pragma once

// The renderer of one canvas inside the offscreen view of the program
// output: shows the canvas's current scene and delivers its frames under
// the canvas's frame source.
//
// It keeps what it is made with and what it is told (scene, enabled, whether
// stinger audio tracks may be set up); it has no offscreen view and renders
// no frames yet.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session owns it. Holds a
// reference to the offscreen renderer; does not own the scene list.

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "base/memory/scoped_refptr.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/frame_source_id.h"

class QQmlEngine;

namespace Orvo {

class OSRRender;
class Scene;
class ScenesModelBase;

class QuickSceneRenderer : public QObject
{
    Q_OBJECT

public:
    // `engine` may be null where the process has no QML engine (tests).
    static oqk::scoped_qptr<QuickSceneRenderer> Create(QQmlEngine* engine,
                                                       scoped_refptr<OSRRender> renderer,
                                                       ScenesModelBase* scenes,
                                                       streamcore::FrameSourceID frameSourceId);
    ~QuickSceneRenderer() override;

    void setScene(Scene* scene);
    Scene* scene() const;
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setStingerAudioTracksInitialized(bool initialized);
    bool stingerAudioTracksInitialized() const { return m_stingerAudioTracksInitialized; }

    ScenesModelBase* scenes() const;
    streamcore::FrameSourceID frameSourceId() const { return m_frameSourceId; }

private:
    QuickSceneRenderer(QQmlEngine* engine, scoped_refptr<OSRRender> renderer,
                       ScenesModelBase* scenes, streamcore::FrameSourceID frameSourceId);

    QPointer<QQmlEngine> m_engine;
    const scoped_refptr<OSRRender> m_renderer;
    QPointer<ScenesModelBase> m_scenes;
    const streamcore::FrameSourceID m_frameSourceId;
    QPointer<Scene> m_scene;
    bool m_enabled = true;
    bool m_stingerAudioTracksInitialized = false;
};

} // namespace Orvo
