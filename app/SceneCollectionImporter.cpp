// Copyright Orvo Studio authors.
#include "SceneCollectionImporter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtQml/QQmlProperty>

#include "Core/ScopedObjectPtr.h"
#include "ImportedAudioTracks.h"
#include "Model/GroupSceneObject.h"
#include "Model/ItemTreeModel.h"
#include "Model/Object.h"
#include "Model/Plugin.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "Model/ScenesModel.h"
#include "Model/UserPrefs.h"
#include "ObsItemPlacement.h"
#include "PluginManager.h"
#include "Session.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "base/task/sequenced_task_runner.h"

namespace Orvo {

namespace {

using Category = streamcore::Error::Category;

constexpr char kErrorName[] = "Import OBS Scene Collection";
constexpr base::TimeDelta kImportTimeout = base::Seconds(30);
constexpr uint64_t kGroupIdOffset = uint64_t { 1 } << 63;
constexpr uint32_t kDefaultColor = 0xFFD1D1D1;

// An OBS colour: ABGR in the low 32 bits of a number.
QColor ObsColor(const std::optional<double>& value, QColor fallback)
{
    if (!value)
        return fallback;
    const uint32_t abgr = static_cast<uint32_t>(static_cast<int64_t>(*value));
    return QColor(abgr & 0xFF, (abgr >> 8) & 0xFF, (abgr >> 16) & 0xFF, (abgr >> 24) & 0xFF);
}

void WriteProperty(QObject* object, const char* name, const QVariant& value)
{
    QQmlProperty(object, QLatin1String(name)).write(value);
}

std::string Quoted(const base::Value* value) { return value ? value->DebugString() : "none"; }

} // namespace

SceneCollectionImporter::SceneCollectionImporter(scoped_refptr<streamcore::RestoreContext> context,
    const base::Value::Dict& collection, ImportedAudioTracks* audioTracks)
    : m_collection(collection.Clone())
    , m_context(std::move(context))
    , m_audioTracks(audioTracks)
{
    readProfile();
    PluginManager* plugins = Session::Get().pluginManager();
    Plugin* plugin = plugins ? plugins->getPluginByName(QStringLiteral("OrvoStudio")) : nullptr;
    CHECK(plugin) << "The built-in plugin is always loaded before an import";
    for (const char* name : { "Browser", "Display capture", "Group", "Video device", "Image",
             "Media source", "Text", "Rectangle", "Duplicator" }) {
        const QString kindName = QLatin1String(name);
        if (SceneObjectSource* kind = plugin->findSceneObjectSourceByName(kindName))
            m_kinds[kindName] = kind;
    }
    for (const char* required : { "Browser", "Display capture", "Video device", "Media source",
             "Text", "Rectangle", "Duplicator" })
        CHECK(m_kinds.count(QLatin1String(required))) << required;
}

SceneCollectionImporter::~SceneCollectionImporter() = default;

// static
streamcore::Error SceneCollectionImporter::ImportError(std::string description, Category category)
{
    streamcore::Error error;
    error.name = kErrorName;
    error.description = std::move(description);
    error.category = category;
    return error;
}

void SceneCollectionImporter::logError(std::string description, Category category)
{
    m_context->LogError(ImportError(std::move(description), category));
}

void SceneCollectionImporter::readProfile()
{
    const QString base = obs::SceneCollectionReader::BaseFolder();
    const QStringList profiles = obs::SceneCollectionReader::GetAllProfiles(base);
    for (const QString& path : profiles)
        LOG(INFO) << "Found OBS profile ini file: " << path.toStdString();
    const std::optional<QString> newest
        = obs::SceneCollectionReader::FindMostRecentlyModifiedFile(profiles);
    if (!newest) {
        LOG(ERROR) << "No OBS basic.ini files found under: "
                   << obs::SceneCollectionReader::ProfilesFolder(base).toStdString();
        return;
    }
    if (!QFileInfo::exists(*newest)) {
        LOG(ERROR) << "Failed to find OBS basic.ini file: " << newest->toStdString();
        return;
    }
    // QSettings reads a copy: OBS's own file is never opened for writing.
    auto copy = std::make_unique<QTemporaryFile>();
    if (!copy->open()) {
        LOG(ERROR) << "Failed to create temporary file for OBS profile import.";
        return;
    }
    VLOG(4) << "OBS basic.ini filepath: " << newest->toStdString();
    VLOG(4) << "OBS tmp basic.ini filepath: " << copy->fileName().toStdString();
    QFile original(*newest);
    if (!original.open(QIODevice::ReadOnly) || copy->write(original.readAll()) < 0 || !copy->flush()) {
        LOG(ERROR) << "Failed to copy OBS profile ini file '" << newest->toStdString()
                   << "' to tmp file '" << copy->fileName().toStdString() << "'";
        return;
    }
    m_profile = std::make_unique<QSettings>(copy->fileName(), QSettings::IniFormat);
    m_profileCopy = std::move(copy);
}

void SceneCollectionImporter::ImportSceneCollection()
{
    m_importTimeout.Start(FROM_HERE, kImportTimeout,
        base::BindOnce(&SceneCollectionImporter::onImportTimeout, m_weakFactory.GetWeakPtr()));
    setStatusMessage(QStringLiteral("Pre-checking OBS groups..."));
    if (const base::Value::List* groups = m_collection.FindList("groups")) {
        for (auto it = groups->rbegin(); it != groups->rend(); ++it) {
            const Dict* group = it->GetIfDict();
            if (!group)
                continue;
            const std::string* uuid = group->FindString("uuid");
            if (!uuid) {
                logError("OBS group has no uuid, skipping group import.", Category::kMissingResource);
                continue;
            }
            const std::optional<base::UnguessableToken> token
                = obs::SceneCollectionReader::UUIDToUnguessableToken(*uuid);
            if (!token) {
                logError("Unable to parse OBS group uuid, skipping group import.",
                    Category::kInvalidConfiguration);
                continue;
            }
            const base::Value::List* items = group->FindListByDottedPath("settings.items");
            m_groups.try_emplace(*token, items ? static_cast<int>(items->size()) : 0);
        }
    }
    if (m_profile) {
        bool ok = false;
        const int width = m_profile->value(QStringLiteral("Video/BaseCX")).toInt(&ok);
        if (ok)
            m_baseWidth = width;
        const int height = m_profile->value(QStringLiteral("Video/BaseCY")).toInt(&ok);
        if (ok)
            m_baseHeight = height;
    }
    const base::Value::List* order = m_collection.FindList("scene_order");
    if (!order) {
        LOG(ERROR) << "Failed to find scene_order in scene collection";
    } else {
        for (const base::Value& entry : *order) {
            const Dict* dict = entry.GetIfDict();
            if (!dict) {
                LOG(ERROR) << "Failed to find scene name in scene_order";
                m_sceneNames.clear();
                break;
            }
            const std::string* name = dict->FindString("name");
            if (!name) {
                LOG(ERROR) << "Failed to find name in scene_order";
                m_sceneNames.clear();
                break;
            }
            m_sceneNames.push_back(*name);
        }
    }
    base::SequencedTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
        base::BindOnce(&SceneCollectionImporter::importScenesIteratively, m_weakFactory.GetWeakPtr()));
}

void SceneCollectionImporter::importScenesIteratively()
{
    if (m_sceneNames.empty()) {
        base::SequencedTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
            base::BindOnce(&SceneCollectionImporter::finalizeDuplicators, m_weakFactory.GetWeakPtr()));
        return;
    }
    const std::string name = std::move(m_sceneNames.front());
    m_sceneNames.pop_front();
    const Dict* source = m_reader.FindSourceByKey("name", base::Value(name));
    const std::string* id = source ? source->FindString("id") : nullptr;
    if (!source) {
        logError("Failed to find scene by name: " + name, Category::kInvalidConfiguration);
    } else if (!id) {
        logError("Failed to find OBS scene id: " + name + ". Skipping scene import.",
            Category::kMissingResource);
    } else if (*id != "scene") {
        logError("Unknown OBS scene id: " + *id, Category::kMissingResource);
    } else if (std::unique_ptr<Scene> scene = ImportScene(*source)) {
        Session& session = Session::Get();
        Scene* added = session.scenes()->InsertAtImpl(session.scenes()->count(), std::move(scene));
        const std::string* current = m_collection.FindString("current_scene");
        if (current && *current == name)
            session.setCurrentScene(added);
    } else {
        logError("Failed to import OBS scene: " + name, Category::kMissingResource);
    }
    base::SequencedTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
        base::BindOnce(&SceneCollectionImporter::importScenesIteratively, m_weakFactory.GetWeakPtr()));
}

void SceneCollectionImporter::finalizeDuplicators()
{
    setStatusMessage(QStringLiteral("Finalizing duplicator sources..."));
    while (!m_nestedSceneFinalizers.empty()) {
        base::OnceClosure finalizer = std::move(m_nestedSceneFinalizers.back());
        m_nestedSceneFinalizers.pop_back();
        std::move(finalizer).Run();
    }
    finalizeImport();
}

void SceneCollectionImporter::finalizeImport()
{
    if (m_finished)
        return;
    m_finished = true;
    m_importTimeout.Stop();
    endInteractionBlock();
    emit importFinished(m_wasCanceled);
    setStatusMessage(QStringLiteral("Import finished!"));
}

void SceneCollectionImporter::endImport(const char* interaction)
{
    if (m_finished)
        return;
    endInteractionBlock();
    RecordInteraction(QString::fromLatin1(interaction),
        QJsonObject { { QStringLiteral("outstanding_async_imports"), QJsonArray() } });
    m_wasCanceled = true;
    finalizeImport();
    m_weakFactory.InvalidateWeakPtrs();
}

void SceneCollectionImporter::onImportTimeout() { endImport("importOBSSessionTimedOut"); }

void SceneCollectionImporter::cancelImport() { endImport("importOBSSessionCanceled"); }

void SceneCollectionImporter::abandonImport()
{
    m_finished = true;
    m_importTimeout.Stop();
    m_weakFactory.InvalidateWeakPtrs();
    endInteractionBlock();
}

base::UnguessableToken SceneCollectionImporter::layerId(
    const base::UnguessableToken& source, bool inGroup)
{
    const uint64_t high = source.GetHighForSerialization();
    const uint64_t low = source.GetLowForSerialization();
    uint64_t derivedLow;
    if (inGroup)
        derivedLow = low + kGroupIdOffset + m_groupUseCounts[source]++;
    else
        derivedLow = low + ++m_topLevelUseCounts[source];
    // Only a zero high half whose low half wraps to zero gives no token;
    // such a layer gets a fresh identifier.
    return base::UnguessableToken::Deserialize(high, derivedLow)
        .value_or(base::UnguessableToken::Create());
}

std::unique_ptr<Scene> SceneCollectionImporter::ImportScene(const Dict& source)
{
    const std::string* name = source.FindString("name");
    if (!name) {
        logError("Failed to find OBS scene name ('name'), scene import skipped.",
            Category::kMissingResource);
        return nullptr;
    }
    const std::string* uuid = source.FindString("uuid");
    const std::optional<base::UnguessableToken> token
        = uuid ? obs::SceneCollectionReader::UUIDToUnguessableToken(*uuid) : std::nullopt;
    if (!token) {
        logError("Failed to parse scene UUID, scene import skipped.", Category::kInvalidConfiguration);
        return nullptr;
    }
    if (Object::GetObjectWithId(*token)) {
        logError("OBS scene '" + *name + "' repeats an identifier already in use, scene import skipped.",
            Category::kInvalidConfiguration);
        return nullptr;
    }
    const QString sceneName = QString::fromStdString(*name);
    std::unique_ptr<Scene> scene = Session::Get().scenes()->CreateScene(*token);
    scene->setName(sceneName);
    setStatusMessage(QStringLiteral("Importing Scene '%0'").arg(sceneName));
    const base::Value::List* items = source.FindListByDottedPath("settings.items");
    if (!items) {
        logError("Failed to find OBS scene items ('settings.items'), skipping scene '" + *name
                + "' items import.",
            Category::kMissingResource);
        return nullptr;
    }
    int counter = 0;
    int remaining = 0;
    Item* parent = scene.get();
    for (auto it = items->rbegin(); it != items->rend(); ++it) {
        ++counter;
        setStatusMessage(QStringLiteral("Importing Scene '%0' item %1").arg(sceneName).arg(counter));
        int next = std::max(remaining - 1, 0);
        const auto finishEntry = [&] { remaining = next; };
        const Dict* item = it->GetIfDict();
        if (!item) {
            logError("Failed to parse OBS item settings (not a dict), skipping item import.",
                Category::kMissingResource);
            finishEntry();
            continue;
        }
        const std::string* sourceUuid = item->FindString("source_uuid");
        if (!sourceUuid) {
            logError("Failed to find OBS item source id, skipping item import.",
                Category::kMissingResource);
            finishEntry();
            continue;
        }
        const std::optional<base::UnguessableToken> sourceToken
            = obs::SceneCollectionReader::UUIDToUnguessableToken(*sourceUuid);
        if (!sourceToken) {
            logError("Unable to parse source uuid, skipping item import.",
                Category::kInvalidConfiguration);
            finishEntry();
            continue;
        }
        const bool inGroup = remaining >= 2;
        if (!inGroup)
            parent = scene.get();
        const base::UnguessableToken id = layerId(*sourceToken, inGroup);
        const Dict* itemSource = nullptr;
        if (auto group = m_groups.find(*sourceToken); group != m_groups.end()) {
            next = group->second + 1;
            if (const base::Value::List* groups = m_collection.FindList("groups")) {
                for (const base::Value& entry : *groups) {
                    const Dict* dict = entry.GetIfDict();
                    const std::string* groupUuid = dict ? dict->FindString("uuid") : nullptr;
                    if (groupUuid && *groupUuid == *sourceUuid) {
                        itemSource = dict;
                        break;
                    }
                }
            }
        } else {
            itemSource = m_reader.FindSourceByKey("uuid", base::Value(*sourceUuid));
        }
        if (!itemSource) {
            logError("Failed to find OBS source by UUID: " + *sourceUuid + ", skipping source import.",
                Category::kMissingResource);
            finishEntry();
            continue;
        }
        const std::string* kindId = itemSource->FindString("id");
        if (!kindId) {
            logError("Failed to find OBS source id, skipping source import.", Category::kMissingResource);
            finishEntry();
            continue;
        }
        if (Object::GetObjectWithId(id)) {
            logError("OBS source " + *sourceUuid + " repeats an identifier already in use, skipping "
                     "source import.",
                Category::kInvalidConfiguration);
            finishEntry();
            continue;
        }
        SceneObject* layer = importItem(*kindId, id, scene.get(), parent, *itemSource, *item);
        if (*kindId == "group" && layer && next > 1)
            parent = layer;
        finishEntry();
    }
    return scene;
}

SceneObject* SceneCollectionImporter::importItem(const std::string& kindId,
    const base::UnguessableToken& id, Scene* scene, Item* parent, const Dict& source,
    const Dict& item)
{
    SceneObject* layer = nullptr;
    if (kindId == "wasapi_input_capture" || kindId == "coreaudio_input_capture"
        || kindId == "pulse_input_capture") {
        importAudioDevice(id, source, /*isInput=*/true);
        return nullptr;
    }
    if (kindId == "wasapi_output_capture" || kindId == "pulse_output_capture") {
        importAudioDevice(id, source, /*isInput=*/false);
        return nullptr;
    }
    if (kindId == "group")
        layer = importGroup(id, scene, parent, item);
    else if (kindId == "scene")
        layer = importNestedScene(id, scene, parent, source, item);
    else if (kindId == "color_source")
        layer = importColorSource(id, scene, parent, source, item);
    else if (kindId == "browser_source")
        layer = importBrowserSource(id, scene, parent, source, item);
    else if (kindId == "monitor_capture" || kindId == "xshm_input")
        layer = importMonitorCaptureSource(id, scene, parent, source, item);
    else if (kindId == "window_capture" || kindId == "xcomposite_input")
        layer = importWindowCaptureSource(id, scene, parent, source, item);
    else if (kindId == "game_capture")
        layer = importGameCaptureSource(id, scene, parent, source, item);
    else if (kindId == "screen_capture")
        layer = importScreenCaptureSource(id, scene, parent, source, item);
    else if (kindId == "image_source")
        layer = importImageSource(id, scene, parent, source, item);
    else if (kindId == "ffmpeg_source")
        layer = importMediaSource(id, scene, parent, source, item);
    else if (kindId == "text_ft2_source")
        layer = importTextSource(id, scene, parent, source, item, /*gdiPlus=*/false);
    else if (kindId == "text_gdiplus")
        layer = importTextSource(id, scene, parent, source, item, /*gdiPlus=*/true);
    else if (kindId == "dshow_input" || kindId == "v4l2_input") {
        Dict restore;
        restore.Set("forceHideViewportViews", false);
        restore.Set("hasLoadedSourcePreviously", false);
        restore.Set("fitmentMode", 2);
        restore.Set("version", 1);
        std::optional<QSizeF> resolution;
        if (const std::string* device = source.FindStringByDottedPath("settings.video_device_id")) {
            const QStringList parts = QString::fromStdString(*device).split(QLatin1Char(':'));
            if (parts.size() != 2) {
                logError("Failed to parse OBS direct show device id: " + *device,
                    Category::kInvalidConfiguration);
            } else {
                restore.Set("displayName", parts[0].toStdString());
                restore.Set("deviceId",
                    obs::SceneCollectionReader::DecodeOBSString(parts[1]).toStdString());
            }
        }
        if (const std::string* text = source.FindStringByDottedPath("settings.resolution"))
            resolution = parseResolution(*text, *text);
        layer = importCameraSource(id, scene, parent, source, item, std::move(restore), resolution);
    } else if (kindId == "av_capture_input" || kindId == "macos-avcapture"
        || kindId == "macos-avcapture-fast") {
        Dict restore;
        restore.Set("forceHideViewportViews", false);
        restore.Set("hasLoadedSourcePreviously", false);
        restore.Set("fitmentMode", 2);
        restore.Set("version", 1);
        if (const std::string* device = source.FindStringByDottedPath("settings.device"))
            restore.Set("deviceId", *device);
        if (const std::string* name = source.FindStringByDottedPath("settings.device_name"))
            restore.Set("displayName", *name);
        std::optional<QSizeF> resolution;
        if (kindId == "macos-avcapture-fast") {
            const std::string* text = source.FindStringByDottedPath("settings.resolution");
            std::optional<base::Value::Dict> parsed
                = text ? base::JSONReader::ReadDict(*text) : std::nullopt;
            const std::optional<int> width = parsed ? parsed->FindInt("width") : std::nullopt;
            const std::optional<int> height = parsed ? parsed->FindInt("height") : std::nullopt;
            if (width && height)
                resolution = QSizeF(*width, *height);
        } else if (const std::string* preset = source.FindStringByDottedPath("settings.preset")) {
            constexpr std::string_view kPrefix = "AVCaptureSessionPreset";
            if (preset->starts_with(kPrefix))
                resolution = parseResolution(preset->substr(kPrefix.size()), *preset);
        }
        layer = importCameraSource(id, scene, parent, source, item, std::move(restore), resolution);
    } else {
        logError("Failed to import OBS source of type '" + kindId + "', not supported by importer.",
            Category::kMissingResource);
        return nullptr;
    }
    if (!layer) {
        logError("Failed to create scene object for source id: " + kindId, Category::kMissingResource);
    }
    return layer;
}

SceneObject* SceneCollectionImporter::createLayer(
    SceneObjectSource* kind, const base::UnguessableToken& id, Scene* scene, Item* parent)
{
    if (!kind)
        return nullptr;
    SceneObject* created = kind->CreateSceneObjectImpl(id, {});
    if (!created)
        return nullptr;
    created->setWasImported(true);
    ItemTreeModel::InsertResult result = scene->layers()->AppendItem(
        scoped_object_ptr<Item>(created), scene->layers()->indexOf(parent));
    return qobject_cast<SceneObject*>(result.item.get());
}

SceneObject* SceneCollectionImporter::importGroup(
    const base::UnguessableToken& id, Scene* scene, Item* parent, const Dict& item)
{
    auto found = m_kinds.find(QStringLiteral("Group"));
    SceneObject* layer
        = createLayer(found == m_kinds.end() ? nullptr : found->second, id, scene, parent);
    if (layer)
        restoreFromSceneItemDict(layer, item);
    return layer;
}

SceneObject* SceneCollectionImporter::importNestedScene(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    SceneObject* layer = createLayer(m_kinds[QStringLiteral("Duplicator")], id, scene, parent);
    if (!layer)
        return nullptr;
    UserPrefs* prefs = Session::Get().userPrefs();
    QSizeF reference(prefs->horizontalSceneWidth(), prefs->horizontalSceneHeight());
    if (const std::string* name = item.FindString("name"))
        layer->setProperty("sourceSceneName", QString::fromStdString(*name));
    const std::string* sourceUuid = item.FindString("source_uuid");
    const std::optional<base::UnguessableToken> token
        = sourceUuid ? obs::SceneCollectionReader::UUIDToUnguessableToken(*sourceUuid) : std::nullopt;
    if (token) {
        layer->setProperty("sourceSceneId",
            QString::fromStdString(base::UnguessableTokenToValue(*token).GetString()));
    } else {
        logError("Unable to parse obs scene source_uuid (was '" + (sourceUuid ? *sourceUuid : "")
                + "'), duplicator will not have a scene source set. ",
            Category::kInvalidConfiguration);
    }
    if (const Dict* scaleRef = item.FindDict("scale_ref")) {
        if (const std::optional<double> x = scaleRef->FindDouble("x"))
            reference.setWidth(*x);
        if (const std::optional<double> y = scaleRef->FindDouble("y"))
            reference.setHeight(*y);
    }
    m_nestedSceneFinalizers.push_back(base::BindOnce(
        [](QPointer<SceneCollectionImporter> importer, QPointer<SceneObject> layer, QSizeF reference,
            const Dict& source, const Dict& item) {
            if (importer && layer)
                importer->restoreSceneItemTransforms(layer, true, reference, true, source, item);
        },
        QPointer<SceneCollectionImporter>(this), QPointer<SceneObject>(layer), reference,
        source.Clone(), item.Clone()));
    restoreFromSceneItemDict(layer, item);
    return layer;
}

SceneObject* SceneCollectionImporter::importColorSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    SceneObject* layer = createLayer(m_kinds[QStringLiteral("Rectangle")], id, scene, parent);
    if (!layer)
        return nullptr;
    const QColor color = ObsColor(
        source.FindDoubleByDottedPath("settings.color").value_or(kDefaultColor), Qt::transparent);
    WriteProperty(layer, "backgroundColor", color);
    restoreFromSceneItemDict(layer, item);
    restoreSceneItemTransforms(layer, true, QSizeF(1920, 1080), false, source, item);
    return layer;
}

void SceneCollectionImporter::importAudioDevice(
    const base::UnguessableToken& id, const Dict& source, bool isInput)
{
    // A source without a device captures the system's default input, or
    // for outputs the communications device.
    const std::string* deviceId = source.FindStringByDottedPath("settings.device_id");
    const QString device = deviceId ? QString::fromStdString(*deviceId)
                                    : (isInput ? QStringLiteral("default") : QStringLiteral("communications"));
    const QString key = device + (isInput ? QStringLiteral(".in") : QStringLiteral(".out"));
    if (!m_audioDeviceKeys.insert(key).second) {
        LOG(INFO) << (isInput ? "Skipping audio input device." : "Skipping audio output device.");
        return;
    }
    QObject* track
        = m_audioTracks ? m_audioTracks->createTrack(id, { device, isInput, !deviceId }) : nullptr;
    if (!track) {
        m_audioDeviceKeys.erase(key);
        return;
    }
    restoreAudioTrackFromDict(track, source);
}

SceneObject* SceneCollectionImporter::importBrowserSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    SceneObject* layer = createLayer(m_kinds[QStringLiteral("Browser")], id, scene, parent);
    if (!layer)
        return nullptr;
    // Stored keys rather than properties: a kind without a native layer
    // yet keeps every key it is given.
    Dict stored;
    const std::optional<bool> isLocalFile = source.FindBoolByDottedPath("settings.is_local_file");
    if (isLocalFile.value_or(false)) {
        if (std::optional<QString> file
            = existingLocalFile(source.FindStringByDottedPath("settings.local_file"))) {
            stored.Set("url", QUrl::fromLocalFile(*file).toString().toStdString());
        }
    } else if (const std::string* url = source.FindStringByDottedPath("settings.url")) {
        stored.Set("url", *url);
    }
    const int width = source.FindIntByDottedPath("settings.width").value_or(800);
    const int height = source.FindIntByDottedPath("settings.height").value_or(600);
    stored.Set("browserWidth", width);
    stored.Set("browserHeight", height);
    restoreLayerFrom(layer, std::move(stored));
    restoreFromSceneItemDict(layer, item);
    restoreSceneItemTransforms(layer, true, QSizeF(width, height), true, source, item);
    return layer;
}

SceneObject* SceneCollectionImporter::importDisplayCapture(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item, Dict restore,
    bool captureAudio)
{
    SceneObject* layer = createLayer(m_kinds[QStringLiteral("Display capture")], id, scene, parent);
    if (!layer)
        return nullptr;
    restore.Set("forceHideViewportViews", false);
    restore.Set("hasLoadedSourcePreviously", false);
    restore.Set("fitmentMode", 2);
    restore.Set("version", 3);
    restore.Set("isActive", true);
    restore.Set("captureCursor", source.FindBoolByDottedPath("settings.capture_cursor").value_or(true));
    restoreLayerFrom(layer, std::move(restore));
    if (captureAudio) {
        if (QObject* track = layer->property("audioTrack").value<QObject*>())
            restoreAudioTrackFromDict(track, source);
    }
    restoreFromSceneItemDict(layer, item);
    restoreSceneItemTransforms(layer, false, QSizeF(-1, -1), true, source, item);
    return layer;
}

SceneObject* SceneCollectionImporter::importMonitorCaptureSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    Dict restore;
    if (const std::string* monitor = source.FindStringByDottedPath("settings.monitor_id"))
        restore.Set("sourceId", *monitor);
    return importDisplayCapture(id, scene, parent, source, item, std::move(restore), false);
}

SceneObject* SceneCollectionImporter::importWindowCaptureSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    Dict restore;
    if (const std::string* window = source.FindStringByDottedPath("settings.window")) {
        const QStringList parts = QString::fromStdString(*window).split(QLatin1Char(':'));
        if (parts.size() == 3) {
            const std::string title
                = obs::SceneCollectionReader::DecodeOBSString(parts[0]).toStdString();
            restore.Set("sourceName", title);
            restore.Set("sourceId", title);
        } else {
            logError("Failed to parse OBS window capture source: " + *window,
                Category::kInvalidConfiguration);
        }
    }
    const std::optional<bool> captureAudio = source.FindBoolByDottedPath("settings.capture_audio");
    if (captureAudio) {
        Dict audioTrack;
        audioTrack.Set("version", 2);
        audioTrack.Set("type", 4);
        restore.Set("audioTrack", std::move(audioTrack));
    }
    return importDisplayCapture(
        id, scene, parent, source, item, std::move(restore), captureAudio.value_or(false));
}

SceneObject* SceneCollectionImporter::importGameCaptureSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    const std::string* mode = source.FindStringByDottedPath("settings.capture_mode");
    if (!mode || *mode == "window")
        return importWindowCaptureSource(id, scene, parent, source, item);
    if (*mode == "any" || *mode == "fullscreen") {
        logError("Unable to completely import game capture source, 'Capture any full-screen "
                 "application' capture mode is not supported by importer.",
            Category::kIncompatibleVersion);
        return importWindowCaptureSource(id, scene, parent, source, item);
    }
    if (*mode == "hotkey") {
        logError("Unable to completely import game capture source, 'Capture foreground window with "
                 "hotkey' capture mode is not supported by importer.",
            Category::kIncompatibleVersion);
        return importWindowCaptureSource(id, scene, parent, source, item);
    }
    logError("Failed to import Game Capture Source, unknown 'capture_mode': " + *mode,
        Category::kInvalidConfiguration);
    return nullptr;
}

SceneObject* SceneCollectionImporter::importScreenCaptureSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    const base::Value* typeValue = source.FindByDottedPath("settings.type");
    const int type = typeValue && typeValue->is_int() ? typeValue->GetInt() : 0;
    if ((typeValue && !typeValue->is_int()) || type < 0 || type > 2) {
        logError("Failed to import MacOS Screen Capture Source, unknown 'type': " + Quoted(typeValue),
            Category::kInvalidConfiguration);
        return nullptr;
    }
    Dict restore;
    if (type == 0) {
        if (const std::string* display = source.FindStringByDottedPath("settings.display_uuid"))
            restore.Set("sourceId", *display);
    } else if (type == 1) {
        if (const std::optional<int> window = source.FindIntByDottedPath("settings.window"))
            restore.Set("sourceId", std::to_string(*window));
    } else {
        logError("Unable to completely import MacOS Screen Capture Source, Method 'Application "
                 "Capture' is not supported by importer so source may be set incorrectly.",
            Category::kIncompatibleVersion);
        if (const std::string* application = source.FindStringByDottedPath("settings.application"))
            restore.Set("sourceName", *application);
    }
    Dict audioTrack;
    audioTrack.Set("version", 2);
    audioTrack.Set("type", 4);
    restore.Set("audioTrack", std::move(audioTrack));
    return importDisplayCapture(id, scene, parent, source, item, std::move(restore), true);
}

std::optional<QString> SceneCollectionImporter::existingLocalFile(const std::string* path)
{
    if (!path)
        return std::nullopt;
    const QString file = QString::fromStdString(*path);
    const QFileInfo info(file);
    if (!info.isFile()) {
        logError("Unable to find the file '" + *path + "' named by an OBS source; it is left out.",
            Category::kMissingResource);
        return std::nullopt;
    }
    return info.absoluteFilePath();
}

SceneObject* SceneCollectionImporter::importImageSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    auto kind = m_kinds.find(QStringLiteral("Image"));
    SceneObject* layer
        = createLayer(kind == m_kinds.end() ? nullptr : kind->second, id, scene, parent);
    if (!layer)
        return nullptr;
    restoreFromSceneItemDict(layer, item);
    if (std::optional<QString> file = existingLocalFile(source.FindStringByDottedPath("settings.file")))
        WriteProperty(layer, "source", QUrl::fromLocalFile(*file).toString());
    restoreSceneItemTransforms(layer, false, QSizeF(-1, -1), true, source, item);
    return layer;
}

SceneObject* SceneCollectionImporter::importMediaSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item)
{
    const std::string* localFile = source.FindStringByDottedPath("settings.local_file");
    if (localFile && (localFile->ends_with(".gif") || localFile->ends_with(".GIF"))) {
        Dict copy = source.Clone();
        copy.SetByDottedPath("settings.file", *localFile);
        copy.RemoveByDottedPath("settings.local_file");
        logError("Orvo Studio does not support gifs in media sources, loading as an image source "
                 "instead.",
            Category::kInvalidConfiguration);
        return importImageSource(id, scene, parent, copy, item);
    }
    SceneObject* layer = createLayer(m_kinds[QStringLiteral("Media source")], id, scene, parent);
    if (!layer)
        return nullptr;
    Dict stored;
    stored.Set("isLoopPlayback", source.FindBoolByDottedPath("settings.looping").value_or(false));
    stored.Set("restartAndPlayWhenVisible",
        source.FindBoolByDottedPath("settings.restart_on_activate").value_or(true));
    if (std::optional<QString> file = existingLocalFile(localFile))
        stored.Set("mediaSource", QUrl::fromLocalFile(*file).toString().toStdString());
    restoreLayerFrom(layer, std::move(stored));
    restoreFromSceneItemDict(layer, item);
    restoreSceneItemTransforms(layer, false, QSizeF(-1, -1), true, source, item);
    return layer;
}

SceneObject* SceneCollectionImporter::importTextSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item, bool gdiPlus)
{
    SceneObject* layer = createLayer(m_kinds[QStringLiteral("Text")], id, scene, parent);
    if (!layer)
        return nullptr;
    if (const std::string* text = source.FindStringByDottedPath("settings.text"))
        WriteProperty(layer, "text", QString::fromStdString(*text));
    const std::optional<bool> fromFile = source.FindBoolByDottedPath("settings.read_from_file");
    const std::string* filePath
        = source.FindStringByDottedPath(gdiPlus ? "settings.file" : "settings.text_file");
    // A text file is read only when it is there to read; a missing one is
    // reported and the layer shows its text.
    if (fromFile.value_or(false)) {
        if (std::optional<QString> file = existingLocalFile(filePath)) {
            WriteProperty(layer, "filePath", *file);
            WriteProperty(layer, "isTextFromFile", true);
        }
    }
    const int size = source.FindIntByDottedPath("settings.font.size").value_or(256);
    QColor foreground = ObsColor(source.FindDoubleByDottedPath("settings.color"), Qt::white);
    if (gdiPlus) {
        if (const std::optional<int> opacity = source.FindIntByDottedPath("settings.opacity"))
            foreground.setAlphaF(*opacity / 100.0);
    }
    WriteProperty(layer, "foregroundColor", foreground);
    if (gdiPlus) {
        const std::optional<double> background = source.FindDoubleByDottedPath("settings.bk_color");
        QColor backgroundColor = ObsColor(background, Qt::black);
        if (const std::optional<int> opacity = source.FindIntByDottedPath("settings.bk_opacity"))
            backgroundColor.setAlphaF(*opacity / 100.0);
        WriteProperty(layer, "backgroundColor", backgroundColor);
        if (background)
            WriteProperty(layer, "backgroundColorEnabled", true);
    }
    const std::string* face = source.FindStringByDottedPath("settings.font.face");
    const QString family = face ? QString::fromStdString(*face) : QStringLiteral("Arial");
    WriteProperty(layer, "fontFamily", family);
    if (source.FindBoolByDottedPath("settings.gradient").value_or(false))
        logError("Orvo Studio does not support gradients on text.", Category::kMissingResource);
    if (source.FindBoolByDottedPath("settings.outline").value_or(false)) {
        QColor outline = Qt::black;
        if (gdiPlus) {
            outline = ObsColor(source.FindDoubleByDottedPath("settings.outline_color"), Qt::white);
            if (const std::optional<int> opacity
                = source.FindIntByDottedPath("settings.outline_opacity"))
                outline.setAlphaF(*opacity / 100.0);
        }
        const QColor written = layer->property("foregroundColor").value<QColor>();
        if (written.alpha() == 0 && outline.alpha() >= 1) {
            WriteProperty(layer, "foregroundColor", outline);
            streamcore::Error note = ImportError(
                "Using text outline color for foreground color to avoid invisible text.");
            note.severity = streamcore::Error::Severity::kNone;
            m_context->LogError(std::move(note));
        }
        logError("Orvo Studio does not support outlines on text.", Category::kMissingResource);
    }
    if (source.FindBoolByDottedPath("settings.vertical").value_or(false))
        logError("Orvo Studio does not support vertical text.", Category::kMissingResource);
    if (gdiPlus && source.FindBoolByDottedPath("settings.extents").value_or(false))
        logError("Orvo Studio does not support custom text extents.", Category::kInvalidConfiguration);
    int pixelSize = 0;
    if (size != 0) {
        QFont font(family);
        font.setPixelSize(size);
        const double lineHeight = QFontMetricsF(font).height();
        pixelSize = lineHeight > 0 ? static_cast<int>(size * size / lineHeight) : size;
    }
    WriteProperty(layer, "pixelSize", pixelSize);
    restoreFromSceneItemDict(layer, item);
    restoreSceneItemTransforms(layer, false, QSizeF(-1, -1), true, source, item);
    return layer;
}

std::optional<QSizeF> SceneCollectionImporter::parseResolution(
    const std::string& text, const std::string& quoted)
{
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char('x'));
    if (parts.size() != 2) {
        logError("Unable to handle Video Capture Source resolution (was '" + quoted
                + "'), source may import with a different size. ",
            Category::kInvalidConfiguration);
        return std::nullopt;
    }
    bool widthOk = false;
    bool heightOk = false;
    const uint width = parts[0].toUInt(&widthOk);
    const uint height = parts[1].toUInt(&heightOk);
    if (!widthOk || !heightOk) {
        logError("Unable to parse Video Capture Source resolution (was '" + quoted
                + "'), source may import with a different size. ",
            Category::kInvalidConfiguration);
        return std::nullopt;
    }
    return QSizeF(width, height);
}

SceneObject* SceneCollectionImporter::importCameraSource(const base::UnguessableToken& id,
    Scene* scene, Item* parent, const Dict& source, const Dict& item, Dict restore,
    std::optional<QSizeF> resolution)
{
    SceneObject* layer = createLayer(m_kinds[QStringLiteral("Video device")], id, scene, parent);
    if (!layer)
        return nullptr;
    restoreLayerFrom(layer, std::move(restore));
    restoreFromSceneItemDict(layer, item);
    restoreSceneItemTransforms(layer, resolution.has_value(), resolution.value_or(QSizeF(-1, -1)),
        true, source, item);
    return layer;
}

void SceneCollectionImporter::restoreLayerFrom(SceneObject* layer, Dict stored)
{
    stored.Set("id", base::UnguessableTokenToValue(layer->id()));
    stored.Set("meta", layer->getMetaInfoDict());
    layer->restoreFrom(m_context, stored);
}

void SceneCollectionImporter::restoreFromSceneItemDict(SceneObject* layer, const Dict& item)
{
    const std::string* name = item.FindString("name");
    layer->setName(name ? QString::fromStdString(*name) : QStringLiteral("Un-named"));
    layer->setVisible(item.FindBool("visible").value_or(true));
    layer->setLocked(item.FindBool("locked").value_or(false));
    layer->setFitmentMode(Item::FitmentMode::Stretch);
}

void SceneCollectionImporter::restoreSceneItemTransforms(SceneObject* layer, bool useSourceSize,
    QSizeF reference, bool relativeSize, const Dict& source, const Dict& item)
{
    UserPrefs* prefs = Session::Get().userPrefs();
    ObsItemPlacement::Input input;
    input.useSourceSize = useSourceSize;
    input.reference = reference;
    input.relativeSize = relativeSize;
    input.implicitSize = QSizeF(layer->implicitWidth(), layer->implicitHeight());
    input.currentSize = QSizeF(layer->width(), layer->height());
    input.croppable = layer->isCroppable();
    input.canvas = QSizeF(prefs->horizontalSceneWidth(), prefs->horizontalSceneHeight());
    input.baseWidth = m_baseWidth;
    input.baseHeight = m_baseHeight;
    const ObsItemPlacement::Result placement = ObsItemPlacement::Compute(input, source, item);
    layer->setRotation(placement.rotation);
    layer->setWidth(placement.size.width());
    layer->setHeight(placement.size.height());
    if (placement.scaleX)
        layer->setScaleX(*placement.scaleX);
    if (placement.scaleY)
        layer->setScaleY(*placement.scaleY);
    if (placement.cropOffset) {
        layer->setOffsetX(placement.cropOffset->x());
        layer->setOffsetY(placement.cropOffset->y());
    }
    if (placement.cropRefused) {
        logError("Unable to apply cropping settings from OBS source to Orvo Studio layer '"
                + layer->name().toStdString() + "' as layer is not a croppable type in Orvo Studio.",
            Category::kInvalidConfiguration);
    }
    layer->setPosition(placement.position);
}

void SceneCollectionImporter::restoreAudioTrackFromDict(QObject* track, const Dict& source)
{
    if (!m_audioTracks)
        return;
    ImportedAudioTracks::Settings settings;
    if (const std::string* name = source.FindString("name"))
        settings.name = QString::fromStdString(*name);
    settings.muted = source.FindBool("muted").value_or(false);
    const base::Value* volumeValue = source.Find("volume");
    const std::optional<double> volume
        = volumeValue ? volumeValue->GetIfDouble() : std::optional<double>(1.0);
    const double v = volume.value_or(0);
    settings.gain = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (!volume || settings.gain != v) {
        LOG(WARNING) << "Invalid volume for audio source: " << v
                     << ", clamped to: " << settings.gain;
    }
    if (const base::Value* monitoring = source.Find("monitoring_type")) {
        const std::optional<int> type = monitoring->is_int() ? std::optional(monitoring->GetInt())
                                                              : std::nullopt;
        if (type == 0) {
            settings.monitoring = false;
        } else if (type == 1) {
            settings.monitoring = true;
            settings.muted = true;
        } else if (type == 2) {
            settings.monitoring = true;
        } else {
            logError("Unknown monitoring type for audio source: " + monitoring->DebugString(),
                Category::kInvalidConfiguration);
        }
    }
    m_audioTracks->applySettings(track, settings);
}

} // namespace Orvo
