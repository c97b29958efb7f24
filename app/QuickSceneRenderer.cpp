// Copyright Orvo Studio authors.
#include "QuickSceneRenderer.h"

#include <utility>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

#include "Model/Scene.h"
#include "Model/ScenesModelBase.h"
#include "Model/VerticalScenesModel.h"
#include "Render/ItemCaptureContext.h"
#include "Render/OSRRender.h"
#include "Render/OffscreenQuickView.h"
#include "base/check.h"

namespace Orvo {

namespace {

constexpr char kSceneViewRootUrl[] = "qrc:/Orvo/Render/SceneViewRoot.qml";

} // namespace

// static
oqk::scoped_qptr<QuickSceneRenderer> QuickSceneRenderer::Create(
    QQmlEngine* engine, scoped_refptr<OSRRender> renderer, ScenesModelBase* scenes,
    streamcore::FrameSourceID frameSourceId)
{
    if (!engine || !renderer) {
        return oqk::scoped_qptr<QuickSceneRenderer>(
            new QuickSceneRenderer(nullptr, nullptr, scenes, frameSourceId));
    }
    QQuickItem* rootItem = renderer->view()->getContentItem();
    CHECK(rootItem) << "rootItem";

    QQmlComponent component(engine, QUrl(QString::fromLatin1(kSceneViewRootUrl)),
                            QQmlComponent::PreferSynchronous);
    const bool portrait = qobject_cast<VerticalScenesModel*>(scenes) != nullptr;
    QObject* created = component.createWithInitialProperties({
        { QStringLiteral("scenesModel"), QVariant::fromValue<QObject*>(scenes) },
        { QStringLiteral("stingerAudioTrackName"),
          portrait ? QStringLiteral("Portrait Stinger") : QStringLiteral("Main Stinger") },
        { QStringLiteral("stingerAudioTrackKey"),
          portrait ? QStringLiteral("stinger.portrait") : QStringLiteral("stinger.main") },
    });
    auto* item = qobject_cast<QQuickItem*>(created);
    CHECK(item) << "sceneViewRoot" << component.errorString().toStdString();
    item->setParentItem(rootItem);
    item->setParent(rootItem);
    OffscreenQuickView::MarkAllChildrenDirty(rootItem);

    scoped_refptr<ItemCaptureContext> context = renderer->captureItem(item, frameSourceId);
    oqk::scoped_qptr<QuickSceneRenderer> result(
        new QuickSceneRenderer(item, std::move(context), scenes, frameSourceId));
    QQmlEngine::setObjectOwnership(result.get(), QQmlEngine::CppOwnership);
    return result;
}

QuickSceneRenderer::QuickSceneRenderer(QQuickItem* viewItem,
                                       scoped_refptr<ItemCaptureContext> captureContext,
                                       ScenesModelBase* scenes,
                                       streamcore::FrameSourceID frameSourceId)
    : QObject(nullptr)
    , m_viewItem(viewItem)
    , m_captureContext(std::move(captureContext))
    , m_scenes(scenes)
    , m_frameSourceId(frameSourceId)
{
    if (!viewItem)
        return;
    QQmlProperty sceneProperty(viewItem, QStringLiteral("scene"));
    CHECK(sceneProperty.isValid()) << "sceneProperty.isValid()";
    CHECK(sceneProperty.connectNotifySignal(this, SIGNAL(sceneChanged())))
        << "sceneProperty.connectNotifySignal(this, SIGNAL(sceneChanged()))";
}

QuickSceneRenderer::~QuickSceneRenderer()
{
    disconnect(m_widthConnection);
    disconnect(m_heightConnection);
    m_captureContext = nullptr;
}

void QuickSceneRenderer::setScene(Scene* scene)
{
    disconnect(m_widthConnection);
    disconnect(m_heightConnection);
    if (!m_viewItem) {
        if (m_scene == scene)
            return;
        m_scene = scene;
        emit sceneChanged();
        return;
    }
    QQmlProperty::write(m_viewItem, QStringLiteral("scene"), QVariant::fromValue<QObject*>(scene));
    if (!scene)
        return;
    resizeToScene(scene);
    m_widthConnection = connect(scene, &Item::widthChanged, this, [this, scene] { resizeToScene(scene); });
    m_heightConnection
        = connect(scene, &Item::heightChanged, this, [this, scene] { resizeToScene(scene); });
}

void QuickSceneRenderer::resizeToScene(Scene* scene)
{
    if (m_viewItem)
        m_viewItem->setSize(QSizeF(scene->width(), scene->height()));
}

Scene* QuickSceneRenderer::scene() const
{
    if (!m_viewItem)
        return m_scene;
    return qobject_cast<Scene*>(m_viewItem->property("scene").value<QObject*>());
}

void QuickSceneRenderer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!m_captureContext)
        return;
    m_captureContext->setEnabled(enabled);
    if (enabled && m_viewItem)
        OffscreenQuickView::MarkAllChildrenDirty(m_viewItem);
}

void QuickSceneRenderer::setStingerAudioTracksInitialized(bool initialized)
{
    m_stingerAudioTracksInitialized = initialized;
    if (m_viewItem) {
        CHECK(QQmlProperty::write(m_viewItem, QStringLiteral("stingerAudioTracksInitialized"),
                                  initialized))
            << "QQmlProperty::write(m_viewItem, \"stingerAudioTracksInitialized\", initialized)";
    }
}

ScenesModelBase* QuickSceneRenderer::scenes() const { return m_scenes; }

FramePresenterSink* QuickSceneRenderer::framePresenterSink() const
{
    return m_captureContext.get();
}

} // namespace Orvo
