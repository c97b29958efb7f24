// Copyright Orvo Studio authors.
#include "Model/VerticalScenesModel.h"

#include <algorithm>
#include <utility>

#include <QtQml/QQmlEngine>

#include "Model/Animation.h"
#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "Model/RestoreContextProvider.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "base/check.h"
#include "base/functional/callback_helpers.h"
#include "base/json/values_util.h"
#include "base/logging.h"

namespace Orvo {

namespace {

constexpr char kLinkedSceneIdKey[] = "linkedSceneId";

std::optional<base::UnguessableToken> TokenAt(const base::Value::Dict& dict, const char* key)
{
    return base::ValueToUnguessableToken(dict.Find(key));
}

} // namespace

// DisabledScene -------------------------------------------------------------

VerticalScenesModel::DisabledScene::DisabledScene(base::Value::Dict&& dict)
    : m_dict(std::move(dict))
{
}

// static
std::unique_ptr<VerticalScenesModel::DisabledScene> VerticalScenesModel::DisabledScene::Create(
    base::Value::Dict&& dict)
{
    if (!TokenAt(dict, "id"))
        return nullptr;
    return std::unique_ptr<DisabledScene>(new DisabledScene(std::move(dict)));
}

base::UnguessableToken VerticalScenesModel::DisabledScene::id() const
{
    return TokenAt(m_dict, "id").value_or(base::UnguessableToken());
}

QString VerticalScenesModel::DisabledScene::name() const
{
    const std::string* name = m_dict.FindString("name");
    return name ? QString::fromStdString(*name) : QString();
}

void VerticalScenesModel::DisabledScene::setName(const QString& name)
{
    m_dict.Set("name", name.toStdString());
}

void VerticalScenesModel::DisabledScene::setSize(const QSizeF& size)
{
    m_dict.Set("width", size.width());
    m_dict.Set("height", size.height());
}

void VerticalScenesModel::DisabledScene::storeTo(base::Value::Dict& dict, bool withId) const
{
    CHECK(withId)
        << "Cannot store disabled scenes without id as the id will be backed into the json "
           "object.";
    for (const auto [key, value] : m_dict)
        dict.Set(key, value.Clone());
}

void VerticalScenesModel::DisabledScene::restoreFrom(
    scoped_refptr<streamcore::RestoreContext>, const base::Value::Dict& dict)
{
    // The placeholder keeps its identifier whatever the dictionary says:
    // the link to its landscape scene is by that identifier.
    const base::UnguessableToken keep = id();
    m_dict = dict.Clone();
    m_dict.Set("id", base::UnguessableTokenToValue(keep));
}

// VerticalScenesModel -------------------------------------------------------

VerticalScenesModel::VerticalScenesModel(
    const QSizeF& size, ScenesModel* landscape, QObject* parent)
    : ScenesModelBase(size, landscape ? landscape->dirtyCallback() : base::RepeatingClosure(),
        landscape ? landscape->restoreContextProvider() : nullptr, parent)
    , m_scenesModel(landscape)
{
    CHECK(landscape);
    CHECK_EQ(landscape->count(), 0);
    connect(
        landscape, &ScenesModelBase::sceneInserted, this, &VerticalScenesModel::insertLinkedScene);
    connect(landscape, &QAbstractItemModel::rowsAboutToBeMoved, this,
        &VerticalScenesModel::HandleRowsAboutToBeMoved);
    connect(landscape, &QAbstractItemModel::rowsMoved, this, &VerticalScenesModel::HandleRowsMoved);
    connect(landscape, &ScenesModelBase::sceneAboutToBeRemoved, this,
        &VerticalScenesModel::removeLinkedScene);
    connect(landscape, &ScenesModelBase::currentSceneChanged, this,
        &VerticalScenesModel::followLandscapeCurrentScene);

    // The mirrored copy never asks for a save; the canvas's own transition
    // does, like every stored value.
    setSceneTransition(CreateTransition(base::DoNothing()));
    m_portraitTransition = CreateTransition(m_dirtyCallback);
    connect(landscape, &ScenesModelBase::transitionInProgressChanged, this,
        &VerticalScenesModel::applyPendingMirroredTransitionUpdate);
    connect(this, &ScenesModelBase::transitionInProgressChanged, this,
        &VerticalScenesModel::applyPendingMirroredTransitionUpdate);
    connect(landscape, &ScenesModelBase::sceneTransitionChanged, this,
        &VerticalScenesModel::connectAnimation);
    connectAnimation();
}

VerticalScenesModel::~VerticalScenesModel() = default;

ScenesModel* VerticalScenesModel::landscape() const
{
    CHECK(m_scenesModel);
    return m_scenesModel.data();
}

Scene* VerticalScenesModel::linkedSceneFor(const Scene* landscapeScene) const
{
    if (!landscapeScene || !m_enabled)
        return nullptr;
    return m_parentSceneToLinkedScene.value(const_cast<Scene*>(landscapeScene), nullptr);
}

Scene* VerticalScenesModel::FindParentSceneWithID(base::UnguessableToken id) const
{
    return landscape()->FindSceneByID(id);
}

void VerticalScenesModel::setPendingLinkedSceneId(
    base::UnguessableToken landscapeId, base::UnguessableToken twinId)
{
    m_pendingLinkedSceneIds[landscapeId] = twinId;
}

void VerticalScenesModel::insertLinkedScene(Scene* landscapeScene, int row)
{
    CHECK(landscapeScene);
    base::UnguessableToken id;
    if (auto pending = m_pendingLinkedSceneIds.find(landscapeScene->id());
        pending != m_pendingLinkedSceneIds.end()) {
        id = pending->second;
        m_pendingLinkedSceneIds.erase(pending);
    } else {
        id = base::UnguessableToken::Create();
    }
    std::unique_ptr<Scene> scene(
        Scene::Create(m_dirtyCallback, m_restoreContextProvider, id, nullptr));
    scene->setName(landscapeScene->name());
    scene->setSize(m_sceneSize);

    if (m_enabled) {
        Scene* twin = InsertAtImpl(row, std::move(scene));
        connect(landscapeScene, &Object::nameChanged, twin,
            [twin, landscapeScene] { twin->setName(landscapeScene->name()); });
        m_parentSceneToLinkedScene.insert(landscapeScene, twin);
        return;
    }
    base::Value::Dict dict;
    scene->storeTo(dict, /*withId=*/true);
    // The object was only the way to a twin's stored form.
    scoped_object_ptr<Scene>(scene.release());
    std::unique_ptr<DisabledScene> placeholder = DisabledScene::Create(std::move(dict));
    CHECK(placeholder);
    connect(landscapeScene, &Object::nameChanged, this, [this, landscapeScene] {
        if (DisabledScene* linked
            = m_parentSceneToDisabledLinkedScene.value(landscapeScene, nullptr))
            linked->setName(landscapeScene->name());
    });
    m_parentSceneToDisabledLinkedScene.insert(landscapeScene, placeholder.get());
    CHECK(row >= 0 && static_cast<size_t>(row) <= m_disabledScenes.size());
    m_disabledScenes.insert(m_disabledScenes.begin() + row, std::move(placeholder));
}

void VerticalScenesModel::removeLinkedScene(Scene* landscapeScene, int row)
{
    CHECK(landscapeScene);
    if (m_enabled) {
        Scene* twin = m_parentSceneToLinkedScene.value(landscapeScene, nullptr);
        CHECK(twin);
        CHECK_EQ(indexOf(twin), row);
        m_parentSceneToLinkedScene.remove(landscapeScene);
        disconnect(landscapeScene, nullptr, twin, nullptr);
        scoped_object_ptr<Scene>(TakeItemAtImpl(row).release());
        return;
    }
    DisabledScene* placeholder = m_parentSceneToDisabledLinkedScene.value(landscapeScene, nullptr);
    CHECK(placeholder);
    auto it = std::find_if(m_disabledScenes.begin(), m_disabledScenes.end(),
        [placeholder](const auto& owned) { return owned.get() == placeholder; });
    CHECK(it != m_disabledScenes.end());
    disconnect(landscapeScene, nullptr, this, nullptr);
    m_disabledScenes.erase(it);
    m_parentSceneToDisabledLinkedScene.remove(landscapeScene);
}

void VerticalScenesModel::HandleRowsAboutToBeMoved(
    const QModelIndex&, int sourceStart, int sourceEnd, const QModelIndex&, int row)
{
    CHECK(sourceStart == sourceEnd && row != sourceStart && row != sourceStart + 1);
    if (m_enabled)
        beginMoveRows(QModelIndex(), sourceStart, sourceEnd, QModelIndex(), row);
}

void VerticalScenesModel::HandleRowsMoved(
    const QModelIndex&, int sourceStart, int sourceEnd, const QModelIndex&, int row)
{
    CHECK(sourceStart == sourceEnd && row != sourceStart && row != sourceStart + 1);
    if (m_enabled) {
        m_scenes.move(sourceEnd, sourceEnd < row ? row - 1 : row);
        endMoveRows();
        return;
    }
    Q_ASSERT(row >= 0);
    auto& list = m_disabledScenes;
    auto moved = std::move(list[sourceStart]);
    list.erase(list.begin() + sourceStart);
    list.insert(list.begin() + (sourceStart < row ? row - 1 : row), std::move(moved));
}

void VerticalScenesModel::followLandscapeCurrentScene()
{
    if (!m_enabled) {
        CHECK(!m_currentScene) << "Cannot have a current scene when disabled.";
        return;
    }
    Scene* landscapeCurrent = landscape()->currentScene();
    if (!landscapeCurrent) {
        LOG(WARNING) << "No current scene in the parent model.";
        return;
    }
    Scene* twin = m_parentSceneToLinkedScene.value(landscapeCurrent, nullptr);
    CHECK(twin);
    setCurrentScene(twin);
}

void VerticalScenesModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    if (enabled)
        enable();
    else
        disable();
    emit enabledChanged();
}

void VerticalScenesModel::enable()
{
    CHECK(m_scenes.isEmpty());
    base::Value::List stored;
    storeTo(stored);
    m_enabled = true;
    scoped_refptr<streamcore::RestoreContext> context = m_restoreContextProvider
        ? m_restoreContextProvider->createContext(base::DoNothing())
        : nullptr;
    preprocessRestoreList(context, stored);
    const QList<Scene*> landscapeScenes = landscape()->items();
    for (int row = 0; row < landscapeScenes.size(); ++row) {
        Scene* landscapeScene = landscapeScenes.at(row);
        // The placeholder's name follower goes; the live twin has its own.
        disconnect(landscapeScene, nullptr, this, nullptr);
        base::Value::Dict content = m_disabledScenes.at(row)->dict().Clone();
        content.Remove("id");
        insertLinkedScene(landscapeScene, row);
        m_parentSceneToLinkedScene.value(landscapeScene)->restoreFrom(context, content);
    }
    m_disabledScenes.clear();
    m_parentSceneToDisabledLinkedScene.clear();
    m_pendingLinkedSceneIds.clear();
    setCurrentScene(linkedSceneFor(landscape()->currentScene()));
}

void VerticalScenesModel::disable()
{
    CHECK(m_disabledScenes.empty());
    setCurrentScene(nullptr);
    const int n = count();
    if (n > 0)
        beginRemoveRows(QModelIndex(), 0, n - 1);
    const QHash<Scene*, Scene*> links = std::exchange(m_parentSceneToLinkedScene, {});
    m_enabled = false;
    const QList<Scene*> landscapeScenes = landscape()->items();
    for (int row = 0; row < landscapeScenes.size(); ++row) {
        Scene* landscapeScene = landscapeScenes.at(row);
        Scene* twin = links.value(landscapeScene, nullptr);
        CHECK(twin);
        disconnect(landscapeScene, nullptr, twin, nullptr);
        // The placeholder takes the twin's identifier, so no identifier is
        // made only to be thrown away.
        setPendingLinkedSceneId(landscapeScene->id(), twin->id());
        insertLinkedScene(landscapeScene, row);
        base::Value::Dict content;
        twin->storeTo(content, /*withId=*/true);
        m_disabledScenes.at(row)->restoreFrom(nullptr, content);
    }
    const QList<Scene*> removed = std::exchange(m_scenes, {});
    for (int row = 0; row < removed.size(); ++row) {
        Scene* twin = removed.at(row);
        emit sceneAboutToBeRemoved(twin, row);
        disconnect(twin, nullptr, this, nullptr);
        twin->setParent(nullptr);
        QQmlEngine::setObjectOwnership(twin, QQmlEngine::CppOwnership);
        scoped_object_ptr<Scene> destroyed(twin);
    }
    if (n > 0) {
        endRemoveRows();
        emit countChanged();
    }
}

void VerticalScenesModel::storeTo(base::Value::List& list) const
{
    const QList<Scene*> landscapeScenes = landscape()->items();
    for (int row = 0; row < landscapeScenes.size(); ++row) {
        base::Value::Dict dict;
        storeSceneTo(row, dict, /*withId=*/true);
        dict.Set(kLinkedSceneIdKey, landscapeScenes.at(row)->idString().toStdString());
        list.Append(std::move(dict));
    }
}

void VerticalScenesModel::preprocessRestoreList(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::List& list)
{
    for (const base::Value& element : list) {
        if (!SessionListEntryOrReport(context.get(), element))
            continue;
        const std::optional<base::UnguessableToken> linked
            = TokenAt(element.GetDict(), kLinkedSceneIdKey);
        const std::optional<base::UnguessableToken> id = TokenAt(element.GetDict(), "id");
        if (!linked || !id) {
            ReportInvalidSessionEntry(
                context.get(), "Skipping incorrectly linked scenes. " + element.DebugString());
            continue;
        }
        m_pendingLinkedSceneIds.emplace(*linked, *id);
    }
}

void VerticalScenesModel::restoreFrom(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::List& list)
{
    for (const base::Value& element : list) {
        if (!SessionListEntryOrReport(context.get(), element))
            continue;
        const std::optional<base::UnguessableToken> linked
            = TokenAt(element.GetDict(), kLinkedSceneIdKey);
        Scene* landscapeScene = linked ? FindParentSceneWithID(*linked) : nullptr;
        if (!landscapeScene) {
            ReportInvalidSessionEntry(context.get(),
                "A vertical scene could not be linked to a scene from the primary canvas."
                    + element.DebugString());
            continue;
        }
        base::Value::Dict content = element.GetDict().Clone();
        content.Set("width", m_sceneSize.width());
        content.Set("height", m_sceneSize.height());
        if (m_enabled) {
            content.Remove("id");
            Scene* twin = m_parentSceneToLinkedScene.value(landscapeScene, nullptr);
            CHECK(twin);
            twin->restoreFrom(context, content);
            twin->setName(landscapeScene->name());
        } else {
            DisabledScene* placeholder
                = m_parentSceneToDisabledLinkedScene.value(landscapeScene, nullptr);
            CHECK(placeholder);
            placeholder->restoreFrom(context, content);
            placeholder->setName(landscapeScene->name());
        }
    }
    m_pendingLinkedSceneIds.clear();
}

VerticalScenesModel::DisabledScene* VerticalScenesModel::placeholderAt(int row) const
{
    if (m_enabled || row < 0 || static_cast<size_t>(row) >= m_disabledScenes.size())
        return nullptr;
    return m_disabledScenes.at(row).get();
}

void VerticalScenesModel::storeSceneTo(int row, base::Value::Dict& dict, bool withId) const
{
    if (const Scene* twin = m_enabled ? GetItemAt(row) : nullptr)
        twin->storeTo(dict, withId);
    else if (const DisabledScene* placeholder = placeholderAt(row))
        placeholder->storeTo(dict, withId);
}

void VerticalScenesModel::restoreScene(
    int row, scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    if (Scene* twin = m_enabled ? GetItemAt(row) : nullptr)
        twin->restoreFrom(std::move(context), dict);
    else if (DisabledScene* placeholder = placeholderAt(row))
        placeholder->restoreFrom(std::move(context), dict);
}

QVariant VerticalScenesModel::data(const QModelIndex& index, int role) const
{
    if (!m_enabled)
        return {};
    return ScenesModelBase::data(index, role);
}

void VerticalScenesModel::setScenesSize(const QSizeF& size)
{
    if (IsSameSize(size, m_sceneSize))
        return;
    if (m_enabled) {
        ScenesModelBase::setScenesSize(size);
        return;
    }
    m_sceneSize = size;
    for (const auto& placeholder : m_disabledScenes)
        placeholder->setSize(size);
}

QList<QString> VerticalScenesModel::GetNamingContext() const
{
    if (m_enabled)
        return ScenesModelBase::GetNamingContext();
    QList<QString> names;
    for (const auto& placeholder : m_disabledScenes)
        names.append(placeholder->name());
    return names;
}

// Transitions -----------------------------------------------------------------

Animation* VerticalScenesModel::sceneTransition() const
{
    Animation* effective
        = m_followMainTransition ? ScenesModelBase::sceneTransition() : m_portraitTransition.get();
    CHECK(effective);
    return effective;
}

void VerticalScenesModel::storePortraitTransition(base::Value::Dict& dict) const
{
    CHECK(m_portraitTransition);
    m_portraitTransition->storeTo(dict, /*withId=*/true);
}

void VerticalScenesModel::restorePortraitTransition(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    const Animation* previous = sceneTransition();
    scoped_object_ptr<Animation> transition = CreateTransition(m_dirtyCallback);
    if (!dict.empty())
        transition->restoreFrom(std::move(context), dict);
    m_portraitTransition = std::move(transition);
    emitSceneTransitionChangedIfNeeded(previous);
}

void VerticalScenesModel::setFollowMainTransition(bool follow)
{
    const bool playing
        = m_transitionInProgress || (m_scenesModel && m_scenesModel->transitionInProgress());
    if (playing || follow == m_followMainTransition)
        return;
    Animation* previous = sceneTransition();
    m_followMainTransition = follow;
    emit mirrorsMainTransitionChanged();
    emit followMainTransitionChanged();
    if (m_dirtyCallback)
        m_dirtyCallback.Run();
    if (follow && m_scenesModel && m_scenesModel->sceneTransition()) {
        cloneAnimation(m_scenesModel->sceneTransition(), previous);
        return;
    }
    emitSceneTransitionChangedIfNeeded(previous);
}

void VerticalScenesModel::requestMirroredTransitionUpdate()
{
    ScenesModel* main = landscape();
    if (!main->transitionInProgress() && !m_transitionInProgress) {
        m_mirroredTransitionUpdatePending = false;
        cloneAnimation(main->sceneTransition(), nullptr);
        return;
    }
    m_mirroredTransitionUpdatePending = true;
}

void VerticalScenesModel::applyPendingMirroredTransitionUpdate()
{
    if (!m_mirroredTransitionUpdatePending || !m_followMainTransition || !m_scenesModel)
        return;
    if (m_scenesModel->transitionInProgress() || m_transitionInProgress)
        return;
    requestMirroredTransitionUpdate();
}

void VerticalScenesModel::connectAnimation()
{
    disconnect(m_landscapeTransitionConnection);
    Animation* main = landscape()->sceneTransition();
    if (!main)
        return;
    m_landscapeTransitionConnection = connect(main, &Animation::modelDirtied, this, [this] {
        if (m_followMainTransition)
            requestMirroredTransitionUpdate();
    });
    if (m_followMainTransition)
        requestMirroredTransitionUpdate();
}

void VerticalScenesModel::cloneAnimation(const Animation* source, Animation* previous)
{
    CHECK(source);
    if (!previous)
        previous = sceneTransition();
    scoped_object_ptr<Animation> copy = CreateTransition(base::DoNothing());
    copy->setBlockedHint(source->blockedHint());
    copy->setFrom(source->from());
    copy->setTo(source->to());
    copy->setDuration(source->duration());
    copy->easingCurve()->setType(source->easingCurve()->type());
    const EffectsModel* effects = source->effects();
    for (int i = 0; i < effects->count(); ++i) {
        const Effect* effect = effects->get(i);
        // No "id" in the configuration: each copied effect gets a new one.
        std::unique_ptr<Effect> copied
            = Effect::CreateFromDict(TransitionEffectConfiguration(*effect));
        if (copied)
            copy->effects()->Append(std::move(copied));
    }
    setSceneTransition(std::move(copy));
    emitSceneTransitionChangedIfNeeded(previous);
}

void VerticalScenesModel::emitSceneTransitionChangedIfNeeded(const Animation* previous)
{
    if (sceneTransition() != previous)
        emit sceneTransitionChanged();
}

} // namespace Orvo
