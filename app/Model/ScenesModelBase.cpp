// Copyright Orvo Studio authors.
#include "Model/ScenesModelBase.h"

#include <cmath>
#include <utility>

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>

#include "Model/Animation.h"
#include "Model/Scene.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "base/check.h"
#include "base/json/values_util.h"

namespace Orvo {

ScenesModelBase::ScenesModelBase(const QSizeF& sceneSize, QObject* parent)
    : ScenesModelBase(sceneSize, base::RepeatingClosure(), nullptr, parent)
{
}

ScenesModelBase::ScenesModelBase(const QSizeF& sceneSize, base::RepeatingClosure dirtyCallback,
    RestoreContextProvider* restoreContextProvider, QObject* parent)
    : QAbstractListModel(parent)
    , m_dirtyCallback(std::move(dirtyCallback))
    , m_restoreContextProvider(restoreContextProvider)
    , m_sceneSize(sceneSize)
{
    connect(this, &QAbstractItemModel::modelReset, this, &ScenesModelBase::modelDirtied);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ScenesModelBase::modelDirtied);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ScenesModelBase::modelDirtied);
    connect(this, &QAbstractItemModel::rowsMoved, this, &ScenesModelBase::modelDirtied);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ScenesModelBase::modelDirtied);
}

ScenesModelBase::~ScenesModelBase()
{
    m_sceneTransition.reset();
    // The scenes go with the model as its children; nothing may reach the
    // list on the way.
    for (Scene* scene : std::as_const(m_scenes))
        disconnect(scene, nullptr, this, nullptr);
}

int ScenesModelBase::rowCount(const QModelIndex&) const { return count(); }

Scene* ScenesModelBase::GetItemAt(int row) const
{
    return row >= 0 && row < count() ? m_scenes.at(row) : nullptr;
}

Scene* ScenesModelBase::get(int row) const
{
    if (row < 0 || row >= count()) {
        qWarning().noquote()
            << QStringLiteral("Index (%1) is out of bounds [0, %2]").arg(row).arg(count());
        return nullptr;
    }
    return m_scenes.at(row);
}

int ScenesModelBase::indexOf(const Scene* scene) const
{
    return static_cast<int>(m_scenes.indexOf(const_cast<Scene*>(scene)));
}

Scene* ScenesModelBase::FindSceneByID(std::optional<base::UnguessableToken> id) const
{
    if (!id)
        return nullptr;
    for (Scene* scene : m_scenes) {
        if (scene->id() == *id)
            return scene;
    }
    return nullptr;
}

Scene* ScenesModelBase::findById(const QString& idString) const
{
    return FindSceneByID(base::ValueToUnguessableToken(base::Value(idString.toStdString())));
}

// static
void ScenesModelBase::ReportInvalidSessionEntry(
    streamcore::RestoreContext* context, std::string description)
{
    if (!context)
        return;
    streamcore::Error error;
    error.name = "Invalid Session";
    error.description = std::move(description);
    error.severity = streamcore::Error::Severity::kWarning;
    error.category = streamcore::Error::Category::kInvalidConfiguration;
    context->LogError(std::move(error));
}

// static
const base::Value::Dict* ScenesModelBase::SessionListEntryOrReport(
    streamcore::RestoreContext* context, const base::Value& entry)
{
    if (entry.is_dict())
        return &entry.GetDict();
    ReportInvalidSessionEntry(
        context, "Skipping unexpected value in session 'scenes' list: " + entry.DebugString());
    return nullptr;
}

// static
bool ScenesModelBase::IsSameSize(const QSizeF& a, const QSizeF& b)
{
    const auto same = [](double x, double y) {
        if (x == 0.0 || y == 0.0)
            return std::abs(x - y) <= 1e-12;
        return qFuzzyCompare(x, y);
    };
    return same(a.width(), b.width()) && same(a.height(), b.height());
}

void ScenesModelBase::setScenesSize(const QSizeF& size)
{
    if (IsSameSize(size, m_sceneSize))
        return;
    m_sceneSize = size;
    for (Scene* scene : std::as_const(m_scenes))
        scene->setSize(size);
}

QList<QString> ScenesModelBase::GetNamingContext() const
{
    QList<QString> names;
    for (const Scene* scene : m_scenes)
        names.append(scene->name());
    return names;
}

void ScenesModelBase::setCurrentScene(Scene* scene)
{
    if (scene == m_currentScene)
        return;
    ScopedPropertyUpdateGroup group;
    if (scene && !m_scenes.contains(scene)) {
        qWarning() << "Only scenes in the model can be set as the current scene.";
        return;
    }
    const int newRow = scene ? indexOf(scene) : -1;
    const int oldRow = m_currentScene ? indexOf(m_currentScene) : -1;
    Scene* previous = m_currentScene;
    m_currentScene = scene;
    emit currentSceneChanged();
    emit currentSceneChangedFrom(previous, scene);
    if (newRow >= 0)
        emit dataChanged(index(newRow), index(newRow), { IsCurrentRole });
    if (oldRow >= 0)
        emit dataChanged(index(oldRow), index(oldRow), { IsCurrentRole });
}

Scene* ScenesModelBase::InsertAtImpl(int row, std::unique_ptr<Scene> owned)
{
    CHECK(owned);
    CHECK(row >= 0 && row <= count());
    Scene* scene = owned.release();
    scene->setParent(this);
    scene->setSize(m_sceneSize);
    QQmlEngine::setObjectOwnership(scene, QQmlEngine::CppOwnership);
    beginInsertRows(QModelIndex(), row, row);
    m_scenes.insert(row, scene);
    endInsertRows();
    emit sceneInserted(scene, row);
    emit scene->scenesModelBecameValid();
    connect(scene, &Object::nameChanged, this, [this, scene] {
        const int at = indexOf(scene);
        if (at >= 0)
            emit dataChanged(index(at), index(at), { NameRole });
    });
    emit countChanged();
    return scene;
}

std::unique_ptr<Scene> ScenesModelBase::TakeItemAtImpl(int row)
{
    CHECK(row >= 0 && row < count());
    beginRemoveRows(QModelIndex(), row, row);
    Scene* scene = m_scenes.takeAt(row);
    emit sceneAboutToBeRemoved(scene, row);
    disconnect(scene, nullptr, this, nullptr);
    const bool wasCurrent = scene == m_currentScene;
    if (wasCurrent)
        m_currentScene = nullptr;
    endRemoveRows();
    // Announced after the row is gone: a view that follows the current
    // scene must not look it up in a list that is half changed.
    if (wasCurrent) {
        Scene* next = m_scenes.isEmpty() ? nullptr : m_scenes.first();
        {
            ScopedPropertyUpdateGroup group;
            m_currentScene = next;
            emit currentSceneChanged();
            emit currentSceneChangedFrom(scene, next);
        }
        if (next)
            emit dataChanged(index(0), index(0), { IsCurrentRole });
    }
    scene->setParent(nullptr);
    QQmlEngine::setObjectOwnership(scene, QQmlEngine::CppOwnership);
    emit countChanged();
    return std::unique_ptr<Scene>(scene);
}

Animation* ScenesModelBase::sceneTransition() const { return m_sceneTransition.get(); }

void ScenesModelBase::setTransitionInProgress(bool transitionInProgress)
{
    if (m_transitionInProgress == transitionInProgress)
        return;
    m_transitionInProgress = transitionInProgress;
    emit transitionInProgressChanged();
}

scoped_object_ptr<Animation> ScenesModelBase::CreateTransition(base::RepeatingClosure dirty) const
{
    scoped_object_ptr<Animation> transition(
        new Animation(std::move(dirty), m_restoreContextProvider, base::UnguessableToken(), nullptr));
    transition->setName(QStringLiteral("sceneTransition"));
    QQmlEngine::setObjectOwnership(transition.get(), QQmlEngine::CppOwnership);
    return transition;
}

void ScenesModelBase::setSceneTransition(scoped_object_ptr<Animation> transition)
{
    // The previous transition goes through a deferred delete: a view still
    // bound to it reads it until its bindings move to the new one.
    m_sceneTransition = std::move(transition);
}

void ScenesModelBase::restoreTransition(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& sessionDict)
{
    scoped_object_ptr<Animation> transition = CreateTransition(m_dirtyCallback);
    if (const base::Value::Dict* stored = sessionDict.FindDict("sceneTransition"))
        transition->restoreFrom(std::move(context), *stored);
    setSceneTransition(std::move(transition));
    emit sceneTransitionChanged();
}

QVariant ScenesModelBase::data(const QModelIndex& index, int role) const
{
    const Scene* scene = GetItemAt(index.row());
    if (!scene) {
        qWarning().noquote()
            << QStringLiteral("Index (%1) is out of bounds [0, %2]").arg(index.row()).arg(count());
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return scene->name();
    case IdStringRole:
        return scene->idString();
    case IsCurrentRole:
        return scene == m_currentScene;
    default:
        qWarning() << "Invalid role" << role;
        return {};
    }
}

QHash<int, QByteArray> ScenesModelBase::roleNames() const
{
    return { { NameRole, "name" }, { IdStringRole, "idString" }, { IsCurrentRole, "isCurrent" } };
}

} // namespace Orvo
