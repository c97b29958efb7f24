// Copyright Orvo Studio authors.
#include "Render/SceneViewRepeater.h"

#include <QtQml/QQmlEngine>

#include "Model/GroupSceneObject.h"
#include "Model/ItemTreeModel.h"
#include "Model/ItemTreeToTableModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneViewContainer.h"
#include "base/check.h"

namespace Orvo {

namespace {

// The layer tree's role under which a row yields its layer.
constexpr int kItemRole = static_cast<int>(ItemTreeModel::Roles::Item);

} // namespace

SceneViewRepeater::SceneViewRepeater(QQuickItem* parent) : ViewRepeater<SceneObject>(parent)
{
    m_visible = true;
    setVisible(false);
}

SceneViewRepeater::~SceneViewRepeater()
{
    for (auto& [group, info] : m_groupViews)
        QObject::disconnect(info.groupDestroyed);
}

Item* SceneViewRepeater::item() const { return m_item.get(); }

void SceneViewRepeater::setItem(Item* item)
{
    Item* current = m_item.get();
    if (current == item)
        return;
    oqk::weak_qptr<Item> old = m_item;
    m_item = item;
    if (item) {
        QAbstractItemModel* model = nullptr;
        if (auto* scene = qobject_cast<Scene*>(item))
            model = scene->layersList();
        else if (qobject_cast<GroupSceneObject*>(item))
            model = acquireGroupModel(item);
        setModel(model, kItemRole);
    } else {
        setModel(nullptr, kItemRole);
    }
    if (Item* oldItem = old.get(); oldItem && qobject_cast<GroupSceneObject*>(oldItem))
        releaseGroupModel(oldItem);
    emit itemChanged();
}

QAbstractItemModel* SceneViewRepeater::acquireGroupModel(Item* group)
{
    auto it = m_groupViews.find(group);
    if (it != m_groupViews.end()) {
        ++it->second.useCount;
        return it->second.model.get();
    }
    auto* layer = static_cast<GroupSceneObject*>(group);
    Scene* scene = layer->scene();
    CHECK(scene) << "a group shown by a view repeater belongs to a scene";
    oqk::scoped_qptr<ItemTreeToTableModel> model = oqk::make_qptr<ItemTreeToTableModel>();
    model->setSourceModel(scene->layers());
    model->setRootIndex(scene->layers()->indexOf(group));
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    QAbstractItemModel* result = model.get();
    GroupViewInfo& info = m_groupViews[group];
    info.useCount = 1;
    info.model = std::move(model);
    // A destroyed group must not leave its entry (and a key that a new
    // object may reuse) behind.
    info.groupDestroyed = connect(group, &QObject::destroyed, this,
        [this, group] { m_groupViews.erase(group); });
    return result;
}

void SceneViewRepeater::releaseGroupModel(Item* group)
{
    auto it = m_groupViews.find(group);
    if (it == m_groupViews.end())
        return;
    if (--it->second.useCount > 0)
        return;
    QObject::disconnect(it->second.groupDestroyed);
    m_groupViews.erase(it);
}

void SceneViewRepeater::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
    forEachView([visible](QQuickItem* view) {
        static_cast<SceneViewContainer*>(view)->setForceInvisible(!visible);
    });
}

void SceneViewRepeater::setDepth(int depth)
{
    if (m_depth == depth)
        return;
    m_depth = depth;
    emit depthChanged();
    forEachView([depth](QQuickItem* view) { static_cast<SceneViewContainer*>(view)->setDepth(depth); });
}

void SceneViewRepeater::setRemainingNestingLevels(int levels)
{
    if (m_remainingNestingLevels == levels)
        return;
    m_remainingNestingLevels = levels;
    emit remainingNestingLevelsChanged();
    forEachView([levels](QQuickItem* view) {
        static_cast<SceneViewContainer*>(view)->setRemainingNestingLevels(levels);
    });
}

QList<QQuickItem*> SceneViewRepeater::sortedViewItems()
{
    return ViewRepeater<SceneObject>::sortedViewItems();
}

QQuickItem* SceneViewRepeater::findOrCreateView(SceneObject* layer)
{
    if (!layer)
        return nullptr;
    if (QQuickItem* view = viewOf(layer))
        return view;
    QQuickItem* created = layer->createViewContainer(
        parentItem(), m_depth, m_remainingNestingLevels, !m_visible);
    auto* container = qobject_cast<SceneViewContainer*>(created);
    CHECK(container) << "a layer's view container is a SceneViewContainer";
    container->setParent(this);
    storeView(layer, container);
    return container;
}

void SceneViewRepeater::prepareModelItems()
{
    QAbstractItemModel* list = model();
    CHECK(list);
    const int count = list->rowCount();
    for (int row = 0; row < count; ++row) {
        if (QQuickItem* view = findOrCreateView(getItemAt(row)))
            view->setParentItem(parentItem());
    }
}

} // namespace Orvo
