// Copyright Orvo Studio authors.
#include "Model/Scene.h"

#include <algorithm>
#include <functional>

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtQml/QQmlEngine>

#include "Model/Animation.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeToTableModel.h"
#include "Model/ReversedSceneObjectModel.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "Model/ScenesModel.h"
#include "Model/SceneTemplateData.h"
#include "Model/ScenesModelBase.h"
#include "Model/SessionServices.h"
#include "Model/VerticalScenesModel.h"
#include "UserActions.h"
#include "base/check.h"
#include "Model/RestoreContextProvider.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/json/json_reader.h"
#include "base/logging.h"

namespace Orvo {

namespace {

constexpr int kItemRole = static_cast<int>(ItemTreeModel::Roles::Item);

// Made with the layer tree as their parent, as the scene's two selections.
ItemSelectionModel* MakeSelectionModel(ItemTreeModel* layers, const char* name)
{
    auto* selection = new ItemSelectionModel(layers);
    selection->setObjectName(QString::fromLatin1(name));
    QQmlEngine::setObjectOwnership(selection, QQmlEngine::CppOwnership);
    return selection;
}

} // namespace

// static
Scene* Scene::Create() { return CreateWithID(base::UnguessableToken::Create()); }

// static
Scene* Scene::CreateWithID(base::UnguessableToken id) { return new Scene(id, nullptr); }

// static
Scene* Scene::Create(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
    base::UnguessableToken id, QObject* parent)
{
    return new Scene(std::move(onChanged), provider, id, parent);
}

Scene::Scene(base::UnguessableToken id, QObject* parent)
    : Scene(base::BindRepeating([] {
        // Looked up per change: the scene may outlive the session.
        if (SessionServices* services = SessionServices::Get())
            services->requestSave();
    }),
        SessionServices::CurrentRestoreContextProvider(), id, parent)
{
}

Scene::Scene(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
    base::UnguessableToken id, QObject* parent)
    : Item(std::move(onChanged), provider, id, parent)
    , m_layers(this)
    , m_layersList(oqk::make_qptr<ItemTreeToTableModel>())
    , m_reversedLayersList(oqk::make_qptr<ReversedSceneObjectModel>(m_layersList.get()))
    , m_selectionModel(MakeSelectionModel(&m_layers, "selectionModel"))
    , m_hoverSelectionModel(MakeSelectionModel(&m_layers, "hoverSelectionModel"))
    , m_layersExtended(&m_layers, m_selectionModel, m_hoverSelectionModel)
{
    m_layers.setObjectName(QStringLiteral("layersModel"));
    m_layersList->setObjectName(QStringLiteral("layersListModel"));
    m_reversedLayersList->setObjectName(QStringLiteral("reversedLayersListModel"));
    for (QObject* model :
        { static_cast<QObject*>(&m_layers), static_cast<QObject*>(m_layersList.get()),
            static_cast<QObject*>(m_reversedLayersList.get()) })
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    m_layersList->setSourceModel(&m_layersExtended);

    connect(&m_layers, &QAbstractItemModel::rowsInserted, this, &Scene::handleSceneObjectsAdded);
    SignalToRepeatingClosureMapper* watcher = stateWatcher();
    connect(&m_transitionToOverrides, &QQmlPropertyMap::valueChanged, watcher,
        &SignalToRepeatingClosureMapper::notify);
    connect(&m_transitionFromOverrides, &QQmlPropertyMap::valueChanged, watcher,
        &SignalToRepeatingClosureMapper::notify);
    connect(&m_layers, &QAbstractItemModel::modelReset, watcher,
        &SignalToRepeatingClosureMapper::notify);
    connect(&m_layers, &QAbstractItemModel::layoutChanged, watcher,
        &SignalToRepeatingClosureMapper::notify);
    connect(&m_layers, &QAbstractItemModel::rowsInserted, watcher,
        &SignalToRepeatingClosureMapper::notify);
    connect(&m_layers, &QAbstractItemModel::rowsMoved, watcher,
        &SignalToRepeatingClosureMapper::notify);
    connect(&m_layers, &QAbstractItemModel::rowsRemoved, watcher,
        &SignalToRepeatingClosureMapper::notify);
}

Scene::~Scene() = default;

void Scene::setPreviewImageUrl(const QUrl& url)
{
    if (m_previewImageUrl == url)
        return;
    m_previewImageUrl = url;
    emit previewImageUrlChanged();
}

ScenesModelBase* Scene::scenesModel() const
{
    QObject* owner = parent();
    if (!owner)
        return nullptr;
    auto* model = qobject_cast<ScenesModelBase*>(owner);
    CHECK(model) << "A scene's parent is its scene list";
    return model;
}

bool Scene::isCurrentScene() const
{
    const ScenesModelBase* model = parent() ? scenesModel() : nullptr;
    return model && model->currentScene() == this;
}

void Scene::removeItem(SceneObject* item)
{
    CHECK(item);
    if (item->parentItemPointer() != this)
        return;
    // Through the tree, so that the row leaves the models before the layer
    // is destroyed.
    m_layers.RemoveItem(item);
}

QList<SceneObject*> Scene::allLayers() const
{
    QList<SceneObject*> layers;
    for (Item* item : m_layers.items()) {
        if (auto* layer = qobject_cast<SceneObject*>(item))
            layers.append(layer);
    }
    return layers;
}

void Scene::transitionIn()
{
    for (SceneObject* layer : allLayers())
        layer->transitionIn();
}

void Scene::transitionOut()
{
    for (SceneObject* layer : allLayers())
        layer->transitionOut();
}

void Scene::transitionComplete()
{
    const bool isCurrent = isCurrentScene();
    for (SceneObject* layer : allLayers())
        layer->transitionComplete(isCurrent);
}

void Scene::handleSceneObjectsAdded(const QModelIndex& parent, int first, int last)
{
    const bool vertical = qobject_cast<VerticalScenesModel*>(this->parent()) != nullptr;
    QList<QPointer<SceneObject>> added;
    for (int row = first; row <= last; ++row) {
        auto* layer = qobject_cast<SceneObject*>(
            m_layers.index(row, 0, parent).data(kItemRole).value<Item*>());
        if (!layer)
            continue;
        QJsonObject details {
            { QStringLiteral("id"), layer->idString() },
            { QStringLiteral("type"),
                layer->sceneObjectSource() ? layer->sceneObjectSource()->name() : QString() },
            { QStringLiteral("vertical"), vertical },
            { QStringLiteral("sceneId"), idString() },
        };
        // No context object: the record is also made when the scene goes
        // first and takes its layers with it.
        connect(layer, &QObject::destroyed,
            [details] { RecordInteraction(u"sceneObjectRemoved", details); });
        RecordInteraction(u"sceneObjectAdded", details);
        added.append(layer);
    }
    // Only the scene on the program output shows its new layers as shown;
    // the portrait canvas's current scene counts while its list is shown.
    const ScenesModelBase* model = this->parent() ? scenesModel() : nullptr;
    const bool onAir = isCurrentScene() && model && model->isShownOnProgram();
    for (const QPointer<SceneObject>& layer : added) {
        if (!layer)
            continue;
        if (onAir)
            layer->transitionIn();
        else
            layer->transitionOut();
    }
}

// Range selection -----------------------------------------------------------

void Scene::selectAllRowsBetweenFirstAndLast()
{
    ItemSelectionModel* selection = selectionModel();
    if (!selection)
        return;
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.size() < 2)
        return;
    QList<int> rows;
    for (const QModelIndex& index : selected) {
        const QModelIndex listIndex
            = m_layersList->mapFromSource(m_layersExtended.mapFromSource(index));
        if (listIndex.isValid())
            rows.append(listIndex.row());
    }
    if (rows.size() < 2)
        return;
    std::sort(rows.begin(), rows.end());
    const QModelIndex firstIndex = m_layersExtended.mapToSource(
        m_layersList->mapToSource(m_layersList->index(rows.first(), 0)));
    const QModelIndex lastIndex = m_layersExtended.mapToSource(
        m_layersList->mapToSource(m_layersList->index(rows.last(), 0)));

    QItemSelection range;
    bool inRange = false;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parentIndex) {
        QModelIndex levelFirst;
        QModelIndex levelLast;
        for (int row = 0; row < m_layers.rowCount(parentIndex); ++row) {
            const QModelIndex index = m_layers.index(row, 0, parentIndex);
            if (index == firstIndex)
                inRange = true;
            if (inRange) {
                if (!levelFirst.isValid())
                    levelFirst = index;
                levelLast = index;
            }
            if (index == lastIndex)
                inRange = false;
            walk(index);
        }
        if (levelFirst.isValid())
            range.select(levelFirst, levelLast);
    };
    walk(QModelIndex());
    selection->autoCorrectedSelect(range, QItemSelectionModel::ClearAndSelect);
}

// Stored form ---------------------------------------------------------------

// static
base::Value::List* Scene::GetSceneObjectsListFromStore(base::Value::Dict& dict)
{
    if (base::Value::List* legacy = dict.FindList("sceneObjects"))
        return legacy;
    return dict.FindList("childItems");
}

// static
const base::Value::List* Scene::GetSceneObjectsListFromStore(const base::Value::Dict& dict)
{
    if (const base::Value::List* legacy = dict.FindList("sceneObjects"))
        return legacy;
    return dict.FindList("childItems");
}

scoped_object_ptr<Item> Scene::createChildFromDict(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict,
    streamcore::Error& error)
{
    return CreateLayerFromDict(std::move(context), dict, error);
}

void Scene::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    Item::storeToImpl(dict, withId);
    dict.Set("previewImageUrl", m_previewImageUrl.toString().toStdString());
    storeOverrides(m_transitionToOverrides, dict, withId);
    storeOverrides(m_transitionFromOverrides, dict, withId);
    if (!m_skippedStore)
        return;
    // What the crash recovery skipped is written back, before anything the
    // user added since.
    base::Value::List children;
    if (const base::Value::List* stored = m_skippedStore->FindList("childItems")) {
        for (const base::Value& child : *stored)
            children.Append(child.Clone());
    }
    if (base::Value::List* current = dict.FindList("childItems")) {
        for (base::Value& child : *current)
            children.Append(std::move(child));
    }
    dict.Set("childItems", std::move(children));
    const base::Value::List* effects = dict.FindList("effects");
    const base::Value::List* storedEffects = m_skippedStore->FindList("effects");
    if ((!effects || effects->empty()) && storedEffects)
        dict.Set("effects", storedEffects->Clone());
    const std::string* storedPreview = m_skippedStore->FindString("previewImageUrl");
    if (m_previewImageUrl.isEmpty() && storedPreview)
        dict.Set("previewImageUrl", *storedPreview);
}

void Scene::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    base::Value::Dict copy = dict.Clone();
    if (const base::Value::List* legacy = copy.FindList("sceneObjects")) {
        base::Value::List layers = legacy->Clone();
        copy.Set("childItems", std::move(layers));
    }
    keptStoredKeys().Remove("sceneObjects");
    m_skippedStore.reset();

    Object::restoreFromImpl(context, copy);
    if (context && context->CompareAndCommitCheckpoint(id())) {
        streamcore::Error error;
        error.name = "Crash Recovery: Scene Skipped";
        error.description = "Orvo Studio crashed while restoring the scene \""
            + name().toStdString() + "\". Crash Recovery has skipped restoring this scene.";
        error.severity = streamcore::Error::Severity::kError;
        error.category = streamcore::Error::Category::kCrashRecovery;
        context->LogError(std::move(error));
        LOG(WARNING) << "Skipping scene due to crash monitor!";
        copy.Remove("id");
        copy.Remove("name");
        m_skippedStore = std::move(copy);
        return;
    }

    Item::restoreFromImpl(context, copy);
    keptStoredKeys().Remove("previewImageUrl");
    keptStoredKeys().Remove("transitionTo");
    keptStoredKeys().Remove("transitionFrom");
    restoreOverrides(m_transitionToOverrides, context, copy.FindDict("transitionTo"));
    restoreOverrides(m_transitionFromOverrides, context, copy.FindDict("transitionFrom"));
    if (const std::string* url = copy.FindString("previewImageUrl"))
        setPreviewImageUrl(QUrl(QString::fromStdString(*url), QUrl::TolerantMode));
}

namespace {

constexpr char kDefaultTransition[] = "defaultTransition";

} // namespace

Animation* Scene::addTransitionWithId(QQmlPropertyMap& map, const QString& id)
{
    CHECK(!id.isEmpty());
    QPointer<Scene> self(this);
    auto* animation = new Animation(base::BindRepeating(
                                        [](QPointer<Scene> scene) {
                                            if (scene)
                                                scene->stateWatcher()->notify();
                                        },
                                        self),
        SessionServices::CurrentRestoreContextProvider(), {}, this);
    if (auto* old = map.value(id).value<Animation*>())
        old->destroySoon();
    map.insert(id, QVariant::fromValue(animation));
    stateWatcher()->notify();
    return animation;
}

void Scene::removeTransitionWithId(QQmlPropertyMap& map, const QString& id)
{
    CHECK(!id.isEmpty());
    CHECK(&map == &m_transitionToOverrides || &map == &m_transitionFromOverrides);
    if (auto* animation = map.value(id).value<Animation*>())
        animation->destroySoon();
    map.clear(id);
    stateWatcher()->notify();
}

void Scene::addOverride(QQmlPropertyMap& map, const QString& id, const std::string& taken)
{
    if (map.value(id).isValid()) {
        LOG(WARNING) << taken;
        return;
    }
    addTransitionWithId(map, id);
}

void Scene::removeOverride(QQmlPropertyMap& map, const QString& id, const std::string& free)
{
    if (!map.value(id).isValid()) {
        LOG(WARNING) << free;
        return;
    }
    removeTransitionWithId(map, id);
}

void Scene::addDefaultTransitionToOverride()
{
    addOverride(m_transitionToOverrides, kDefaultTransition,
        "Scene already has a default \"transition to\" override animation.");
}

void Scene::removeDefaultTransitionToOverride()
{
    removeOverride(m_transitionToOverrides, kDefaultTransition,
        "Scene does not have a default \"transition to\" override animation.");
}

void Scene::addTransitionToOverride(Scene* scene)
{
    if (!scene)
        return;
    addOverride(m_transitionToOverrides, scene->idString(),
        "Scene already has a \"transition to\" override animation for scene: "
            + scene->idString().toStdString());
}

void Scene::removeTransitionToOverride(Scene* scene)
{
    if (!scene)
        return;
    removeOverride(m_transitionToOverrides, scene->idString(),
        "Scene does not have a \"transition to\" override animation for scene: "
            + scene->idString().toStdString());
}

void Scene::addDefaultTransitionFromOverride()
{
    addOverride(m_transitionFromOverrides, kDefaultTransition,
        "Scene already has a default \"transition from\" override animation.");
}

void Scene::removeDefaultTransitionFromOverride()
{
    removeOverride(m_transitionFromOverrides, kDefaultTransition,
        "Scene does not have a default \"transition from\" override animation.");
}

void Scene::addTransitionFromOverride(Scene* scene)
{
    if (!scene)
        return;
    addOverride(m_transitionFromOverrides, scene->idString(),
        "Scene already has a \"transition from\" override animation for scene: "
            + scene->idString().toStdString());
}

void Scene::removeTransitionFromOverride(Scene* scene)
{
    if (!scene)
        return;
    removeOverride(m_transitionFromOverrides, scene->idString(),
        "Scene does not have a \"transition from\" override animation for scene: "
            + scene->idString().toStdString());
}

void Scene::pruneTransitionOverrides(const QSet<QString>& sceneIds)
{
    for (QQmlPropertyMap* map : { &m_transitionFromOverrides, &m_transitionToOverrides }) {
        QStringList stale;
        for (const QString& key : map->keys()) {
            if (key != QLatin1String(kDefaultTransition) && !sceneIds.contains(key))
                stale.append(key);
        }
        stale.sort();
        for (const QString& key : stale)
            removeTransitionWithId(*map, key);
    }
}

void Scene::storeOverrides(const QQmlPropertyMap& map, base::Value::Dict& dict, bool withId) const
{
    base::Value::Dict overrides;
    for (const QString& key : map.keys()) {
        if (const auto* animation = map.value(key).value<Animation*>()) {
            base::Value::Dict stored;
            animation->storeTo(stored, withId);
            overrides.Set(key.toStdString(), std::move(stored));
        }
    }
    dict.Set(
        &map == &m_transitionToOverrides ? "transitionTo" : "transitionFrom", std::move(overrides));
}

void Scene::restoreOverrides(QQmlPropertyMap& map,
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict* dict)
{
    if (!dict)
        return;
    for (const auto [key, value] : *dict) {
        const base::Value::Dict* stored = value.GetIfDict();
        if (key.empty() || !stored)
            continue;
        addTransitionWithId(map, QString::fromStdString(key))->restoreFrom(context, *stored);
    }
}

bool Scene::loadParsedSceneTemplateData(const SceneTemplateData& data)
{
    if (!m_layers.items().isEmpty()) {
        LOG(ERROR) << "Scene template refused: the scene already has layers";
        return false;
    }
    restoreSceneTemplate(data.sceneDict);
    const int restored = static_cast<int>(m_layers.items().size());
    if (restored >= data.layerCount)
        return true;
    LOG(ERROR) << "Scene template restored " << restored << " of " << data.layerCount
               << " layers";
    removeLeadingLayers(childCount());
    return false;
}

void Scene::loadSceneTemplate(const QString& jsonFilePath)
{
    QString path = jsonFilePath;
    if (path.startsWith(QLatin1String("qrc:///")))
        path = QStringLiteral(":/") + path.mid(7);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        VLOG(2) << "Failed to open scene preset JSON file: " << path.toStdString();
        return;
    }
    const QByteArray bytes = file.readAll();
    std::optional<base::Value> parsed = base::JSONReader::Read(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
        base::JSON_PARSE_CHROMIUM_EXTENSIONS, 200);
    if (!parsed) {
        LOG(WARNING) << "Failed to parse json file.";
        return;
    }
    if (!parsed->is_dict()) {
        LOG(WARNING) << "JSON value is not an object";
        return;
    }
    const base::Value::List* scenes = parsed->GetDict().FindList("scenes");
    if (!scenes) {
        LOG(WARNING) << "Expected to find scenes key at the root of the session store";
        return;
    }
    if (scenes->empty() || !scenes->front().is_dict()) {
        LOG(WARNING) << "Expected a scene object in the scenes list of " << path.toStdString();
        return;
    }
    restoreSceneTemplate(scenes->front().GetDict());
}

void Scene::restoreSceneTemplate(const base::Value::Dict& dict)
{
    RestoreContextProvider* provider = SessionServices::CurrentRestoreContextProvider();
    scoped_refptr<streamcore::RestoreContext> context
        = provider ? provider->createContext(base::DoNothing()) : nullptr;
    {
        ScopedBlockInteractionRecording blocked;
        restoreFromImpl(context, dict);
    }
    context.reset();
}

void Scene::removeLeadingLayers(int count)
{
    ScopedBlockInteractionRecording blocked;
    QList<Item*> leading;
    for (int i = 0; i < std::min(count, childCount()); ++i)
        leading.append(childAt(i));
    for (Item* layer : leading)
        m_layers.RemoveItem(layer);
}

} // namespace Orvo
