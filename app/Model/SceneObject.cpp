// Copyright Orvo Studio authors.
#include "Model/SceneObject.h"

#include <cmath>

#include <QtCore/QDebug>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "Core/UndoCommand.h"
#include "Core/UndoSystem.h"
#include "Model/ItemTreeModel.h"
#include "Model/SceneViewContainer.h"
#include "Model/Plugin.h"
#include "Model/PluginModel.h"
#include "Model/Scene.h"
#include "Model/SceneObjectSource.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "Model/SessionServices.h"
#include "Utils/Native/NameUtils.h"
#include "base/check.h"
#include "base/json/values_util.h"
#include "base/logging.h"

namespace Orvo {

namespace {

using Category = streamcore::Error::Category;

// The identifier the next layer constructed from QML takes. One value for
// the process, set and consumed within one creation on the main thread.
base::UnguessableToken& PendingNextObjectID()
{
    static base::UnguessableToken pending;
    return pending;
}

base::UnguessableToken TakePendingNextObjectID()
{
    return std::exchange(PendingNextObjectID(), base::UnguessableToken());
}

constexpr std::string_view kMetaKeys[] = { "pluginName", "pluginPath", "sceneObjectSourceName" };

// The layer's own keys; not kept as unknown keys of the store.
constexpr std::string_view kLayerKeys[]
    = { "meta", "forceHideViewportViews", "hasLoadedSourcePreviously", "preserveExplicitBounds" };

streamcore::Error LayerError(std::string name, std::string description, Category category,
    std::optional<base::UnguessableToken> objectId)
{
    streamcore::Error error;
    error.name = std::move(name);
    error.description = std::move(description);
    error.category = category;
    error.severity = streamcore::Error::Severity::kError;
    error.object_id = objectId;
    return error;
}

// Hands a command to the session's undo system; without one the change
// stands and the command is dropped.
void RecordCommand(std::unique_ptr<UndoCommand> command)
{
    if (UndoSystem* undoSystem = UndoSystem::current())
        undoSystem->executeCommand(std::move(command));
}

} // namespace

// MetaInfo ------------------------------------------------------------------

bool SceneObject::MetaInfo::isValid() const
{
    return !pluginName.empty() && !pluginPath.empty() && !sceneObjectSourceName.empty();
}

void SceneObject::MetaInfo::storeTo(base::Value::Dict& dict) const
{
    dict.Set("pluginName", pluginName);
    dict.Set("pluginPath", pluginPath);
    dict.Set("sceneObjectSourceName", sceneObjectSourceName);
}

streamcore::Errors SceneObject::MetaInfo::validateStore(const base::Value::Dict& dict) const
{
    streamcore::Errors errors;
    for (std::string_view key : kMetaKeys) {
        const base::Value* value = dict.Find(key);
        if (!value) {
            errors.push_back(LayerError("Bad Session",
                "Layer meta information missing required field (" + std::string(key) + ").",
                Category::kInvalidConfiguration, std::nullopt));
        } else if (!value->is_string()) {
            errors.push_back(LayerError("Bad Session",
                "Field " + std::string(key) + " is not the expected type. (Expected "
                    + base::Value::GetTypeName(base::Value::Type::STRING) + ", got "
                    + base::Value::GetTypeName(value->type()) + ").",
                Category::kInvalidConfiguration, std::nullopt));
        }
    }
    return errors;
}

streamcore::Errors SceneObject::MetaInfo::restoreFrom(const base::Value::Dict& dict)
{
    streamcore::Errors errors = validateStore(dict);
    if (!errors.empty())
        return errors;
    pluginName = *dict.FindString("pluginName");
    pluginPath = *dict.FindString("pluginPath");
    sceneObjectSourceName = *dict.FindString("sceneObjectSourceName");
    // The built-in kind's former name, found in older stores.
    if (sceneObjectSourceName == "OrvoStudio/Qelm Overlay")
        sceneObjectSourceName = "OrvoStudio/Vorrel Element";
    return errors;
}

// Construction --------------------------------------------------------------

SceneObject::ScopedNextObjectID::ScopedNextObjectID(base::UnguessableToken id)
    : m_pending(!id.is_empty())
{
    if (m_pending)
        PendingNextObjectID() = id;
}

SceneObject::ScopedNextObjectID::~ScopedNextObjectID()
{
    if (m_pending)
        PendingNextObjectID() = base::UnguessableToken();
}

SceneObject::SceneObject(QObject* parent)
    : Item(TakePendingNextObjectID(), parent)
{
    initialize();
}

SceneObject::SceneObject(base::RepeatingCallback<void()> onChanged,
    RestoreContextProvider* provider, base::UnguessableToken id, QObject* parent)
    : Item(std::move(onChanged), provider, id, parent)
{
    initialize();
}

SceneObject::~SceneObject() = default;

void SceneObject::initialize()
{
    SignalToRepeatingClosureMapper* watcher = stateWatcher();
    for (auto signal : { &SceneObject::forceHideViewportViewsChanged,
             &SceneObject::hasLoadedSourcePreviouslyChanged,
             &SceneObject::preserveExplicitBoundsChanged })
        connect(this, signal, watcher, &SignalToRepeatingClosureMapper::notify);
    m_cachedScene = scene();
    connect(this, &Item::parentItemChanged, this, &SceneObject::updateCachedScene);
}

// Kind ----------------------------------------------------------------------

SceneObjectSource* SceneObject::sceneObjectSource() const { return m_sceneObjectSource.get(); }

void SceneObject::setSceneObjectSource(SceneObjectSource* kind)
{
    CHECK(!m_sceneObjectSource) << "SceneObjectSource should only be set once.";
    CHECK(kind);
    m_sceneObjectSource = kind;
    if (Plugin* plugin = kind->plugin())
        connect(plugin, &Plugin::enabledChanged, this, &SceneObject::handleEnabledChanged);
    emit sceneObjectSourceChanged();
}

void SceneObject::handleEnabledChanged()
{
    // A layer in a tree leaves it first: its parent owns it, and the rows
    // that show it must go before it does.
    Item* parent = parentItemPointer();
    if (parent && parent->indexOfChild(this) >= 0) {
        scoped_object_ptr<Item> self = parent->takeChild(this);
        return;
    }
    // A parent that no longer lists it (a group of the same plugin that went
    // first) has handed it to destruction already.
    if (!parent)
        destroySoon();
}

// Flags ---------------------------------------------------------------------

void SceneObject::setIsCroppable(bool croppable)
{
    if (m_isCroppable == croppable)
        return;
    m_isCroppable = croppable;
    emit isCroppableChanged();
}

void SceneObject::setForceHideViewportViews(bool hide)
{
    if (m_forceHideViewportViews == hide)
        return;
    m_forceHideViewportViews = hide;
    emit forceHideViewportViewsChanged();
}

void SceneObject::setHasLoadedSourcePreviously(bool loaded)
{
    if (m_hasLoadedSourcePreviously == loaded)
        return;
    m_hasLoadedSourcePreviously = loaded;
    emit hasLoadedSourcePreviouslyChanged();
}

void SceneObject::setPreserveExplicitBounds(bool preserve)
{
    if (m_preserveExplicitBounds == preserve)
        return;
    m_preserveExplicitBounds = preserve;
    emit preserveExplicitBoundsChanged();
}

void SceneObject::setWasImported(bool imported)
{
    if (m_wasImported == imported)
        return;
    m_wasImported = imported;
    emit wasImportedChanged();
}

bool SceneObject::beginFirstSourceLoad()
{
    if (m_hasLoadedSourcePreviously)
        return false;
    setHasLoadedSourcePreviously(true);
    return !m_wasImported && !m_preserveExplicitBounds;
}

// Names ---------------------------------------------------------------------

QString SceneObject::defaultBaseName() const
{
    if (const SceneObjectSource* kind = sceneObjectSource())
        return kind->name();
    return QString::fromLatin1(metaObject()->className());
}

QList<QString> SceneObject::getNamingContext() const
{
    const Scene* owner = scene();
    if (!owner) {
        LOG(WARNING) << "SceneObject is not part of a Scene. Returning empty naming context.";
        return {};
    }
    const Item* parent = parentItemPointer();
    if (!parent)
        return {};
    QList<QString> names;
    for (const Item* sibling : owner->layers()->directChildren(parent))
        names.append(sibling->name());
    return names;
}

void SceneObject::resetName()
{
    setName(NameUtils::GetUniqueName(defaultBaseName(), getNamingContext()));
}

// Scene ---------------------------------------------------------------------

Scene* SceneObject::scene() const
{
    for (Item* item = parentItemPointer(); item; item = item->parentItemPointer()) {
        if (auto* found = qobject_cast<Scene*>(item))
            return found;
    }
    return nullptr;
}

void SceneObject::updateCachedScene()
{
    Scene* current = scene();
    if (current == m_cachedScene.data())
        return;
    m_cachedScene = current;
    emit sceneChanged();
    for (const oqk::weak_qptr<Item>& child : [this] {
             QList<oqk::weak_qptr<Item>> children;
             for (const scoped_object_ptr<Item>& owned : childItems())
                 children.append(oqk::weak_qptr<Item>(owned.get()));
             return children;
         }()) {
        if (auto* layer = qobject_cast<SceneObject*>(child.get()))
            layer->updateCachedScene();
    }
}

// Views ---------------------------------------------------------------------

namespace {

// A container whose kind's view could not be made counts by its own
// visibility.
bool ViewOfContainerIsVisible(SceneViewContainer* container)
{
    QQuickItem* view = container->view();
    return view ? view->isVisible() : container->isVisible();
}

} // namespace

QQuickItem* SceneObject::createViewContainer(
    QQuickItem* parent, int depth, int remainingNestingLevels, bool forceInvisible)
{
    SceneViewContainer* container = SceneViewContainer::Create(this, depth, remainingNestingLevels);
    CHECK(container);
    container->setParentItem(parent);
    container->setParent(parent);
    container->setForceInvisible(forceInvisible);
    container->ensureViewActivated();
    QQmlEngine::setObjectOwnership(container, QQmlEngine::CppOwnership);

    const bool anyVisible = hasVisibleViews();
    const bool visible = ViewOfContainerIsVisible(container);
    m_viewContainersVisibleMap[container] = visible;
    emit viewContainerCountChanged();
    if (visible) {
        emit visibleViewContainerCountChanged();
        if (!anyVisible)
            emit hasVisibleViewsChanged();
    }
    QPointer<QQuickItem> guarded(container);
    connect(container, &QQuickItem::visibleChanged, this, [this, guarded] {
        if (guarded)
            onViewContainerVisibleChanged(guarded);
    });
    connect(container, &QObject::destroyed, this, &SceneObject::onViewContainerDestroyed);
    return container;
}

int SceneObject::visibleViewContainerCount() const
{
    int count = 0;
    for (const auto& [container, visible] : m_viewContainersVisibleMap)
        count += visible ? 1 : 0;
    return count;
}

void SceneObject::onViewContainerVisibleChanged(QQuickItem* container)
{
    // A container being torn down is no SceneViewContainer any more; its
    // entry goes when it is destroyed.
    auto* viewContainer = qobject_cast<SceneViewContainer*>(container);
    if (!viewContainer)
        return;
    auto it = m_viewContainersVisibleMap.find(container);
    CHECK(it != m_viewContainersVisibleMap.end()) << "it != m_viewContainersVisibleMap.end()";
    const bool visible = ViewOfContainerIsVisible(viewContainer);
    if (it->second == visible)
        return;
    const bool anyBefore = hasVisibleViews();
    it->second = visible;
    const bool anyAfter = hasVisibleViews();
    if (anyBefore && anyAfter)
        emit visibleViewContainerCountChanged();
    if (anyBefore != anyAfter) {
        emit hasVisibleViewsChanged();
        emit visibleViewContainerCountChanged();
    }
}

void SceneObject::onViewContainerDestroyed(const QObject* container)
{
    auto it = m_viewContainersVisibleMap.find(container);
    CHECK(it != m_viewContainersVisibleMap.end()) << "it != m_viewContainersVisibleMap.end()";
    const bool wasVisible = it->second;
    m_viewContainersVisibleMap.erase(it);
    if (wasVisible) {
        emit visibleViewContainerCountChanged();
        if (!hasVisibleViews())
            emit hasVisibleViewsChanged();
    }
    emit viewContainerCountChanged();
}

QQuickItem* SceneObject::createViewportView(QQuickItem* parent, const QVariantMap& properties)
{
    SceneObjectSource* kind = sceneObjectSource();
    CHECK(kind);
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("sceneObject"), QVariant::fromValue<QObject*>(this));
    QQuickItem* view = createViewInternal(parent, initial, *kind->getViewportViewComponent());
    if (view)
        QQmlEngine::setObjectOwnership(view, QQmlEngine::JavaScriptOwnership);
    return view;
}

QQuickItem* SceneObject::createEditorView(QQuickItem* parent)
{
    SceneObjectSource* kind = sceneObjectSource();
    CHECK(kind);
    return createViewInternal(parent,
        { { QStringLiteral("sceneObject"), QVariant::fromValue<QObject*>(this) } },
        *kind->getPropertyEditorComponent());
}

// Canvas fitting ------------------------------------------------------------

void SceneObject::scaleBy(double s)
{
    if (qFuzzyCompare(s, 1.0))
        return;
    setWidth(width() * s);
    setHeight(height() * s);
    if (hasImplicitWidth())
        setScaleX(scaleX() * s);
    if (hasImplicitHeight())
        setScaleY(scaleY() * s);
    setOffsetX(offsetX() * s);
    setOffsetY(offsetY() * s);
}

namespace {

// The canvas and the layer's bounding box; a zero side (NaN counts as not
// zero) leaves nothing to scale by.
struct CanvasFit
{
    double W, H, w, h;

    bool hasZeroSide() const { return W == 0 || H == 0 || w == 0 || h == 0; }
    // The factor that makes the box fit the canvas, keeping its aspect.
    double fitScale() const { return std::abs(W / H < w / h ? W / w : H / h); }
};

CanvasFit FitOf(const Scene& scene, const Item& layer)
{
    return { scene.width(), scene.height(), layer.boundingBox().width(),
        layer.boundingBox().height() };
}

} // namespace

void SceneObject::fitToCanvas()
{
    Scene* owner = scene();
    if (!owner)
        return;
    ScopedPropertyUpdateGroup group;
    const CanvasFit fit = FitOf(*owner, *this);
    if (fit.hasZeroSide())
        return;
    std::unique_ptr<UndoCommand> command
        = CreateMementoUndoCommand(this, QStringLiteral("Fit to canvas"));
    scaleBy(fit.fitScale());
    setX((fit.W - width()) * 0.5);
    setY((fit.H - height()) * 0.5);
    RecordCommand(std::move(command));
}

void SceneObject::resizeToCanvas()
{
    Scene* owner = scene();
    if (!owner)
        return;
    ScopedPropertyUpdateGroup group;
    const double W = owner->width();
    const double H = owner->height();
    if (W == 0 || H == 0 || !hasImplicitWidth() || !hasImplicitHeight())
        return;
    if (!(implicitWidth() > W || implicitHeight() > H))
        return;
    setWidth(implicitWidth());
    setScaleX(1);
    setHeight(implicitHeight());
    setScaleY(1);
    const CanvasFit fit = FitOf(*owner, *this);
    if (!fit.hasZeroSide())
        scaleBy(fit.fitScale());
}

void SceneObject::stretchToCanvas()
{
    Scene* owner = scene();
    if (!owner)
        return;
    std::unique_ptr<UndoCommand> command
        = CreateMementoUndoCommand(this, QStringLiteral("Stretch to canvas"));
    {
        ScopedPropertyUpdateGroup group;
        setX(0);
        setY(0);
        setRotation(0);
    }
    const CanvasFit fit = FitOf(*owner, *this);
    // A box with a zero side has no factor to stretch by; like fit and
    // resize, leave such a layer (and the undo history) alone rather than
    // spreading infinities into its geometry.
    if (fit.hasZeroSide())
        return;
    const double sx = std::abs(fit.W / fit.w);
    const double sy = std::abs(fit.H / fit.h);
    {
        ScopedPropertyUpdateGroup group;
        setWidth(fit.W);
        setHeight(fit.H);
        if (hasImplicitWidth())
            setScaleX(scaleX() * sx);
        if (hasImplicitHeight())
            setScaleY(scaleY() * sy);
        setOffsetX(offsetX() * sx);
        setOffsetY(offsetY() * sy);
    }
    RecordCommand(std::move(command));
}

// Stored form ---------------------------------------------------------------

base::Value::Dict SceneObject::getMetaInfoDict() const
{
    const SceneObjectSource* kind = sceneObjectSource();
    // A layer is stored only while its kind lives (its plugin destroys it
    // otherwise).
    CHECK(kind && kind->plugin()) << "A layer is stored without its kind";
    MetaInfo info { kind->plugin()->name().toStdString(),
        kind->plugin()->path().toString().toStdString(), kind->fullName().toStdString() };
    base::Value::Dict meta;
    info.storeTo(meta);
    return meta;
}

void SceneObject::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    Item::storeToImpl(dict, withId);
    dict.Set("meta", getMetaInfoDict());
    dict.Set("forceHideViewportViews", m_forceHideViewportViews);
    dict.Set("hasLoadedSourcePreviously", m_hasLoadedSourcePreviously);
    if (m_preserveExplicitBounds)
        dict.Set("preserveExplicitBounds", true);
    else
        dict.Remove("preserveExplicitBounds");
}

void SceneObject::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    Item::restoreFromImpl(std::move(context), dict);
    for (std::string_view key : kLayerKeys)
        keptStoredKeys().Remove(key);
    if (std::optional<bool> hide = dict.FindBool("forceHideViewportViews"))
        setForceHideViewportViews(*hide);
    // Layers stored before the key existed have loaded their content.
    setHasLoadedSourcePreviously(dict.FindBool("hasLoadedSourcePreviously").value_or(true));
    setPreserveExplicitBounds(dict.FindBool("preserveExplicitBounds").value_or(false));
}

scoped_object_ptr<Item> SceneObject::createChildFromDict(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict,
    streamcore::Error& error)
{
    return CreateLayerFromDict(std::move(context), dict, error);
}

// Creation from a stored dictionary ------------------------------------------

// static
SceneObjectSource* SceneObject::findSourceFromMetaInfo(const MetaInfo& info)
{
    CHECK(info.isValid()) << "metaInfo.isValid()";
    SessionServices* services = SessionServices::Get();
    const PluginModel* plugins = services ? services->pluginsModel() : nullptr;
    if (!plugins)
        return nullptr;
    Plugin* plugin = plugins->findByName(QString::fromStdString(info.pluginName));
    if (!plugin)
        return nullptr;
    return plugin->sceneObjectSourcesModel()->findByFullName(
        QString::fromStdString(info.sceneObjectSourceName));
}

// static
base::expected<SceneObject*, streamcore::Error> SceneObject::CreateFromDict(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict,
    bool generateIdIfMissing)
{
    std::optional<base::UnguessableToken> id;
    if (const base::Value* stored = dict.Find("id"))
        id = base::ValueToUnguessableToken(*stored);
    if (!id) {
        if (!generateIdIfMissing) {
            return base::unexpected(LayerError("Bad Session", "SceneObject ID is missing.",
                Category::kInvalidConfiguration, std::nullopt));
        }
        id = base::UnguessableToken::Create();
    }

    const base::Value::Dict* metaDict = dict.FindDict("meta");
    if (!metaDict) {
        return base::unexpected(LayerError("Bad Session",
            "SceneObject meta information is missing.", Category::kInvalidConfiguration, id));
    }
    MetaInfo meta;
    if (streamcore::Errors errors = meta.restoreFrom(*metaDict); !errors.empty())
        return base::unexpected(std::move(errors.front()));
    // Stored layers come from files, pastes and links: an empty name or
    // path is bad data, not a broken invariant.
    if (!meta.isValid()) {
        return base::unexpected(LayerError("Bad Session",
            "SceneObject meta information is incomplete.", Category::kInvalidConfiguration, id));
    }

    SceneObjectSource* kind = findSourceFromMetaInfo(meta);
    if (!kind) {
        return base::unexpected(LayerError("Plugin Missing",
            "It was not possible to find a valid plugin source with the specified meta info: "
                + metaDict->DebugString() + ".",
            Category::kMissingResource, id));
    }

    SceneObject* layer = kind->CreateSceneObjectImpl(*id, {});
    if (!layer) {
        return base::unexpected(LayerError("Create Failed",
            "Failed to create a new layer. Please try again!", Category::kMissingResource, id));
    }
    layer->restoreFrom(std::move(context), dict);
    return layer;
}

scoped_object_ptr<Item> CreateLayerFromDict(scoped_refptr<streamcore::RestoreContext> context,
    const base::Value::Dict& dict, streamcore::Error& error)
{
    base::expected<SceneObject*, streamcore::Error> created
        = SceneObject::CreateFromDict(std::move(context), dict, /*generateIdIfMissing=*/true);
    if (!created.has_value()) {
        error = std::move(created.error());
        return {};
    }
    return scoped_object_ptr<Item>(*created);
}

} // namespace Orvo
