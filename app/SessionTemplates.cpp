// Copyright Orvo Studio authors.
// Scene templates and widget sources added to the session.
//
// A template fills the only empty scene or a new one, all or nothing. No
// scene has a portrait twin yet: a portrait part loads into the portrait
// list's scene at the same row when there is one, and is refused (rolled
// back) when the portrait canvas is on without one; with the portrait
// canvas off there is no placeholder to keep it in, so it is left out.
//
// Widget sources are outside input (collaboration panels hand them over):
// a stored widget dictionary loses every identifier and local file before
// the layer is restored from it.

#include <QtCore/QJsonObject>
#include <QtCore/QVariantMap>

#include "ClipboardDocument.h"
#include "Core/DestroySoonHelper.h"
#include "Core/ScopedObjectPtr.h"
#include "Core/UndoSystem.h"
#include "Model/ItemSelectionModel.h"
#include "Model/OutputsController.h"
#include "Model/Plugin.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "Model/SceneTemplateData.h"
#include "Model/ScenesModel.h"
#include "Model/SessionServices.h"
#include "Model/VerticalScenesModel.h"
#include "Render/VirtualCamera.h"
#include "Session.h"
#include "UserActions.h"
#include "Utils/Native/NameUtils.h"
#include "base/functional/callback_helpers.h"
#include "base/json/json_reader.h"
#include "base/json/values_util.h"
#include "base/logging.h"

namespace Orvo {

namespace {

QString TextOf(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toString();
}

} // namespace

bool Session::outputsAreLive() const
{
    if (const OutputsController* outputs = existingOutputs()) {
        if (outputs->isStreaming() || outputs->isRecording())
            return true;
    }
    if (m_virtualCamera) {
        const VirtualCamera::State state = m_virtualCamera->state();
        return state == VirtualCamera::State::Starting || state == VirtualCamera::State::Started
            || state == VirtualCamera::State::Stopping;
    }
    return false;
}

bool Session::templateAdoptsOnlyScene()
{
    if (outputsAreLive() || !m_scenes || m_scenes->count() != 1)
        return false;
    if (m_scenes->GetItemAt(0)->childCount() != 0)
        return false;
    Scene* twin = m_verticalScenesModel && m_verticalScenesModel->count() > 0
        ? m_verticalScenesModel->GetItemAt(0)
        : nullptr;
    return !twin || twin->childCount() == 0;
}

Scene* Session::addTemplate(
    const QVariantMap& sceneTemplate, bool enablePortraitCanvas, bool fromOnboarding)
{
    if (m_isRestoreInProgress) {
        LOG(WARNING) << "Tried to add a scene template while a session restore was in progress";
        return nullptr;
    }
    const QString name = TextOf(sceneTemplate, "name").trimmed();
    const QVariantMap mainPart = sceneTemplate.value(QStringLiteral("main")).toMap();
    const QVariantMap portraitPart = sceneTemplate.value(QStringLiteral("portrait")).toMap();
    if (name.isEmpty() || (mainPart.isEmpty() && portraitPart.isEmpty()))
        return nullptr;

    const bool live = outputsAreLive();
    const QSizeF canvas = m_scenes->sceneSize();
    const bool portraitMainCanvas = canvas.height() > canvas.width();
    const bool needsPortraitCanvas
        = !portraitMainCanvas && mainPart.isEmpty() && !m_verticalCanvasEnabled;
    if (mainPart.isEmpty()) {
        if (portraitMainCanvas)
            return nullptr;
        if (needsPortraitCanvas && (!enablePortraitCanvas || live))
            return nullptr;
    }
    std::optional<SceneTemplateData> main;
    std::optional<SceneTemplateData> portrait;
    if (!mainPart.isEmpty() && !(main = SceneTemplateData::Parse(mainPart)))
        return nullptr;
    if (!portraitPart.isEmpty() && !(portrait = SceneTemplateData::Parse(portraitPart)))
        return nullptr;

    if (needsPortraitCanvas)
        setVerticalCanvasEnabled(true);
    const bool adopted = templateAdoptsOnlyScene();
    Scene* scene = nullptr;
    Scene* twin = nullptr;
    QString twinUse;
    {
        ScopedBlockInteractionRecording blocked;
        scene = adopted ? m_scenes->GetItemAt(0) : addScene();
        const int row = m_scenes->indexOf(scene);
        if (m_verticalCanvasEnabled && m_verticalScenesModel && row < m_verticalScenesModel->count())
            twin = m_verticalScenesModel->GetItemAt(row);

        const auto rollBack = [&] {
            scene->removeLeadingLayers(scene->childCount());
            if (twin)
                twin->removeLeadingLayers(twin->childCount());
            if (!adopted) {
                UndoSystem::ScopedRecordingSuppression suppressed = m_undoSystem->SuppressRecording();
                destroyScene(scene);
            }
            if (needsPortraitCanvas)
                setVerticalCanvasEnabled(false);
        };
        if (main && !scene->loadParsedSceneTemplateData(*main)) {
            rollBack();
            return nullptr;
        }
        if (portrait && m_verticalCanvasEnabled) {
            if (!twin || !twin->loadParsedSceneTemplateData(*portrait)) {
                rollBack();
                return nullptr;
            }
            twinUse = QStringLiteral("portrait");
        } else if (portrait) {
            LOG(WARNING) << "The portrait part of scene template " << name.toStdString()
                         << " is left out: the portrait canvas is off";
        }
        scene->setName(NameUtils::GetUniqueName(name, m_scenes->GetNamingContext()));
        if (portrait && !m_verticalCanvasWasEnabledOnce)
            setVerticalCanvasWasEnabledOnce(true);
    }
    requestSaveSession();
    if (!fromOnboarding) {
        if (!adopted)
            RecordInteraction(u"sceneAdded");
        if (!live)
            setCurrentScene(scene);
        RecordInteraction(u"sceneTemplateAdded",
            QJsonObject {
                { QStringLiteral("template"), name },
                { QStringLiteral("templateId"), TextOf(sceneTemplate, "id") },
                { QStringLiteral("style"), TextOf(sceneTemplate, "style") },
                { QStringLiteral("creationSource"), QStringLiteral("panel") },
                { QStringLiteral("orientation"), TextOf(sceneTemplate, "orientation") },
                { QStringLiteral("main"),
                    main ? (portraitMainCanvas ? QStringLiteral("portrait")
                                               : QStringLiteral("landscape"))
                         : QString() },
                { QStringLiteral("twin"), twinUse },
                { QStringLiteral("adoptedScene"), adopted },
                { QStringLiteral("sceneId"), QString::fromStdString(scene->id().ToString()) },
                { QStringLiteral("portraitSceneId"),
                    portrait ? portraitSceneIdFor(scene) : QString() },
            });
    }
    return scene;
}

SceneObject* Session::createWidgetSource(const QString& widgetSource)
{
    if (m_isShutdown || !m_pluginManager.get())
        return nullptr;
    Plugin* plugin = m_pluginManager->getPluginByName(QStringLiteral("OrvoStudio"));
    SceneObjectSource* kind
        = plugin ? plugin->findSceneObjectSourceByName(QStringLiteral("Widget")) : nullptr;
    if (!kind)
        return nullptr;
    Scene* scene = currentScene();
    if (!scene)
        return nullptr;
    const ItemSelectionModel::InsertionPoint insertion = scene->selectionModel()->insertionPoint();
    SceneObject* created = kind->CreateSceneObjectImpl(base::UnguessableToken(), {});
    CHECK(created);
    ItemTreeModel::InsertResult result = scene->layers()->InsertItem(
        scoped_object_ptr<Item>(created), insertion.parent, insertion.row);
    auto* layer = qobject_cast<SceneObject*>(result.item.get());
    if (!layer || !scene->layers()->contains(layer)) {
        LOG(WARNING) << "Unable to create Widget.";
        return nullptr;
    }
    if (widgetSource.startsWith(QLatin1Char('{'))) {
        std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(
            widgetSource.toStdString(), base::JSON_PARSE_CHROMIUM_EXTENSIONS, 200);
        if (!dict) {
            LOG(WARNING) << "Unable to create Widget, source was neither a url or JSON dict.";
            return layer;
        }
        base::Value::List asList;
        asList.Append(std::move(*dict));
        ClipboardDocument::SanitizeLayers(asList, /*trustLocalFiles=*/false);
        base::Value::Dict& stored = asList.front().GetDict();
        // The layer keeps the identifier it was made with.
        stored.Set("id", base::UnguessableTokenToValue(layer->id()));
        layer->restoreFrom(
            SessionServices::CurrentRestoreContextProvider()->createContext(base::DoNothing()),
            stored);
        return layer;
    }
    layer->setProperty("widgetSource", widgetSource);
    return layer;
}

} // namespace Orvo
