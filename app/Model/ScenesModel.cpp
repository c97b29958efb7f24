// Copyright Orvo Studio authors.
#include "Model/ScenesModel.h"

#include <utility>

#include <QtQml/QQmlEngine>

#include "Core/ScopedObjectPtr.h"
#include "Model/Animation.h"
#include "Model/Scene.h"
#include "Utils/Native/NameUtils.h"
#include "base/json/values_util.h"

namespace Orvo {

ScenesModel::ScenesModel(const QSizeF& size, base::RepeatingClosure saveClosure,
    RestoreContextProvider* restoreContextProvider, QObject* parent)
    : ScenesModelBase(size, std::move(saveClosure), restoreContextProvider, parent)
{
    setSceneTransition(CreateTransition(m_dirtyCallback));
}

ScenesModel::~ScenesModel() = default;

std::unique_ptr<Scene> ScenesModel::CreateScene(base::UnguessableToken id) const
{
    return std::unique_ptr<Scene>(
        Scene::Create(m_dirtyCallback, m_restoreContextProvider, id, nullptr));
}

Scene* ScenesModel::AppendImpl(std::unique_ptr<Scene> scene)
{
    return InsertAtImpl(count(), std::move(scene));
}

Scene* ScenesModel::addScene()
{
    std::unique_ptr<Scene> scene = CreateScene(base::UnguessableToken::Create());
    scene->setName(NameUtils::GetUniqueName(QStringLiteral("Scene"), GetNamingContext()));
    return AppendImpl(std::move(scene));
}

void ScenesModel::move(int from, int to)
{
    if (from == to || to == from + 1 || from < 0 || to < 0 || to > count() || from >= count())
        return;
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
    m_scenes.move(from, from < to ? to - 1 : to);
    endMoveRows();
}

void ScenesModel::RemoveAll()
{
    setSceneTransition(CreateTransition(m_dirtyCallback));
    emit sceneTransitionChanged();
    if (m_scenes.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(m_scenes.size()) - 1);
    setCurrentScene(nullptr);
    const QList<Scene*> removed = std::exchange(m_scenes, {});
    for (qsizetype row = removed.size() - 1; row >= 0; --row) {
        emit sceneAboutToBeRemoved(removed.at(row), static_cast<int>(row));
        disconnect(removed.at(row), nullptr, this, nullptr);
    }
    endRemoveRows();
    emit countChanged();
    for (Scene* scene : removed) {
        scene->setParent(nullptr);
        QQmlEngine::setObjectOwnership(scene, QQmlEngine::CppOwnership);
        scoped_object_ptr<Scene> destroyed(scene);
    }
}

void ScenesModel::restoreFrom(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::List& list)
{
    for (const base::Value& stored : list) {
        if (!SessionListEntryOrReport(context.get(), stored))
            continue;
        const std::optional<base::UnguessableToken> id
            = base::ValueToUnguessableToken(stored.GetDict().Find("id"));
        // A second scene under an identifier already in the list would be
        // the same object twice: lookups by identifier would find only one.
        if (id && FindSceneByID(*id)) {
            ReportInvalidSessionEntry(context.get(),
                "Skipping a scene whose identifier is already restored: " + id->ToString());
            continue;
        }
        std::unique_ptr<Scene> scene = CreateScene(id.value_or(base::UnguessableToken()));
        scene->restoreFrom(context, stored.GetDict());
        AppendImpl(std::move(scene));
    }
}

void ScenesModel::storeTo(base::Value::List& list) const
{
    for (const Scene* scene : m_scenes) {
        base::Value::Dict dict;
        scene->storeTo(dict, /*withId=*/true);
        list.Append(std::move(dict));
    }
}

} // namespace Orvo
