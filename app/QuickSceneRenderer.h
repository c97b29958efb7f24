// Copyright Orvo Studio authors.
#pragma once

// The renderer of one canvas: instantiates the canvas's SceneViewRoot
// (module Orvo.Render) in the offscreen renderer's view, captures it under
// the canvas's frame source, and lets the session steer it: which scene it
// shows (the view follows the scene's size), whether the canvas is
// rendered, and whether the stinger audio tracks may exist. Frames of the
// canvas reach the offscreen renderer's frame sink under frameSinkSource();
// previews read them through framePresenterSink().
//
// Without a QML engine (some tests) no view is made: the renderer only
// keeps what it is told and delivers no frames.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session owns it and the
// QML engine is told so. The view item stays a child of the offscreen view's
// content item after the renderer is gone (the offscreen renderer keeps its
// capture entry).

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "base/memory/scoped_refptr.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/frame_source_id.h"

class QQmlEngine;
class QQuickItem;

namespace Orvo {

class FramePresenterSink;
class ItemCaptureContext;
class OSRRender;
class Scene;
class ScenesModelBase;

class QuickSceneRenderer : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Scene.h")
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Orvo::Scene* scene READ scene WRITE setScene NOTIFY sceneChanged)

public:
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
    streamcore::FrameSourceID frameSinkSource() const { return m_frameSourceId; }
    // Null without a view.
    FramePresenterSink* framePresenterSink() const;
    // The SceneViewRoot item; null without a view.
    QQuickItem* viewItem() const { return m_viewItem; }

signals:
    void sceneChanged();

private:
    QuickSceneRenderer(QQuickItem* viewItem, scoped_refptr<ItemCaptureContext> captureContext,
                       ScenesModelBase* scenes, streamcore::FrameSourceID frameSourceId);

    void resizeToScene(Scene* scene);

    QPointer<QQuickItem> m_viewItem;
    scoped_refptr<ItemCaptureContext> m_captureContext;
    QMetaObject::Connection m_widthConnection;
    QMetaObject::Connection m_heightConnection;
    QPointer<ScenesModelBase> m_scenes;
    const streamcore::FrameSourceID m_frameSourceId;
    // Without a view the scene is kept here.
    QPointer<Scene> m_scene;
    bool m_enabled = true;
    bool m_stingerAudioTracksInitialized = false;
};

} // namespace Orvo
