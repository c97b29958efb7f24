// Copyright Orvo Studio authors.
#include "Model/GroupSceneObject.h"

#include <set>

#include "Model/SceneEditor.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "SignalToRepeatingClosureMapper.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/metrics/histogram_macros.h"
#include "base/time/time.h"

namespace Orvo {
namespace {

bool g_defaultAutoUpdate = true;

std::set<GroupSceneObject*>& LiveGroups()
{
    static std::set<GroupSceneObject*> groups;
    return groups;
}

} // namespace

// One tracked child; destroying it destroys the relay and with it the
// relay's connections to the child.
struct GroupSceneObject::ChildInfo
{
    oqk::weak_qptr<Item> child;
    std::unique_ptr<SignalToRepeatingClosureMapper> relay;
};

GroupSceneObject::GroupSceneObject(QObject* parent)
    : SceneObject(parent)
{
    initialize();
}

GroupSceneObject::GroupSceneObject(base::RepeatingCallback<void()> onChanged,
    RestoreContextProvider* provider, base::UnguessableToken id, QObject* parent)
    : SceneObject(std::move(onChanged), provider, id, parent)
{
    initialize();
}

GroupSceneObject::~GroupSceneObject()
{
    LiveGroups().erase(this);
    m_weakFactory.InvalidateWeakPtrs();
    m_updateTimer.Stop();
    m_childInfos.clear();
}

scoped_object_ptr<GroupSceneObject> GroupSceneObject::CreateForTesting(
    base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
    base::UnguessableToken id, QObject* parent)
{
    return scoped_object_ptr<GroupSceneObject>(
        new GroupSceneObject(std::move(onChanged), provider, id, parent));
}

void GroupSceneObject::initialize()
{
    m_autoUpdate = g_defaultAutoUpdate;
    connect(this, &GroupSceneObject::expandedChanged, stateWatcher(),
        &SignalToRepeatingClosureMapper::notify);
    LiveGroups().insert(this);
}

void GroupSceneObject::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
}

QList<Item*> GroupSceneObject::getChildren() const
{
    QList<Item*> children;
    for (const std::unique_ptr<ChildInfo>& info : m_childInfos) {
        if (Item* child = info->child.get())
            children.append(child);
    }
    return children;
}

void GroupSceneObject::setAutoUpdateBoundingBox(bool enabled)
{
    m_autoUpdate = enabled;
    if (enabled)
        updateGroupBoundingBoxDebounced();
    else
        m_updateTimer.Stop();
}

void GroupSceneObject::SetAutoUpdateBoundingBox(bool enabled)
{
    g_defaultAutoUpdate = enabled;
    // A recomputation may not add or remove groups, but copy anyway: the
    // registry must not be walked while it could change.
    const std::vector<GroupSceneObject*> groups(LiveGroups().begin(), LiveGroups().end());
    for (GroupSceneObject* group : groups)
        group->setAutoUpdateBoundingBox(enabled);
}

void GroupSceneObject::forceUpdateGroupBoundingBox() { updateGroupBoundingBox(); }

void GroupSceneObject::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    SceneObject::storeToImpl(dict, withId);
    dict.Set("expanded", m_expanded);
}

void GroupSceneObject::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    SceneObject::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("expanded");
    if (std::optional<bool> expanded = dict.FindBool("expanded"))
        setExpanded(*expanded);
}

void GroupSceneObject::onChildItemsChanged(const QList<oqk::weak_qptr<Item>>& children)
{
    m_childInfos.clear();
    for (const oqk::weak_qptr<Item>& child : children) {
        Item* item = child.get();
        if (!item)
            continue;
        auto info = std::make_unique<ChildInfo>();
        info->child = child;
        info->relay = std::make_unique<SignalToRepeatingClosureMapper>(base::BindRepeating(
            &GroupSceneObject::updateGroupBoundingBoxDebounced, m_weakFactory.GetWeakPtr()));
        SignalToRepeatingClosureMapper* relay = info->relay.get();
        for (auto signal : { &Item::xChanged, &Item::yChanged, &Item::widthChanged,
                 &Item::heightChanged, &Item::rotationChanged })
            connect(item, signal, relay, &SignalToRepeatingClosureMapper::notify);
        m_childInfos.push_back(std::move(info));
    }
    updateGroupBoundingBoxDebounced();
}

void GroupSceneObject::updateGroupBoundingBoxDebounced()
{
    if (!m_autoUpdate || m_updateTimer.IsRunning())
        return;
    m_updateTimer.Start(FROM_HERE, base::Milliseconds(1),
        base::BindOnce(&GroupSceneObject::updateGroupBoundingBox, m_weakFactory.GetWeakPtr()));
}

void GroupSceneObject::updateGroupBoundingBox()
{
    const base::TimeTicks start = base::TimeTicks::Now();
    const SceneEditor::CommonBox box = SceneEditor::BoundingBox(getChildren());
    {
        ScopedPropertyUpdateGroup group;
        setX(box.rect.x());
        setY(box.rect.y());
        setWidth(box.rect.width());
        setHeight(box.rect.height());
        setRotation(box.rotation);
    }
    UMA_HISTOGRAM_CUSTOM_TIMES("Orvo.GroupSceneObject.UpdateGroupBoundingBoxMs",
        base::TimeTicks::Now() - start, base::Milliseconds(1), base::Seconds(10), 50);
}

} // namespace Orvo
