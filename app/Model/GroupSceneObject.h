// Copyright Orvo Studio authors.
#pragma once

// A layer that holds other layers as its children. The children keep their
// own canvas geometry; the group's box is derived from theirs (the common
// box of its children) and recomputed shortly after any child moves,
// resizes or turns, so a group can be selected and framed like any layer.
// Its only stored value of its own is whether the layer list shows it
// expanded.
//
// Recomputation is debounced by a 1 ms one-shot timer that later changes do
// not restart, so a burst of child changes costs one recomputation. While
// the editor drags, every group's automatic recomputation is off
// (SetAutoUpdateBoundingBox) and each recomputes once when it ends.
//
// Threading: GUI thread only.
// Ownership: owns its children (as every item does) and one relay per child;
// a destroyed group's pending recomputation never runs.

#include <memory>
#include <vector>

#include "Model/SceneObject.h"
#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"

namespace Orvo {

class SignalToRepeatingClosureMapper;

class GroupSceneObject : public SceneObject
{
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)

public:
    explicit GroupSceneObject(QObject* parent = nullptr);
    GroupSceneObject(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent);
    ~GroupSceneObject() override;

    static scoped_object_ptr<GroupSceneObject> CreateForTesting(
        base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent = nullptr);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // The tracked children that still exist, in child order.
    Q_INVOKABLE QList<Orvo::Item*> getChildren() const;

    // This group's switch: on asks for a recomputation, off cancels a
    // pending one.
    void setAutoUpdateBoundingBox(bool enabled);
    // The default of groups made later, applied to every live group too.
    static void SetAutoUpdateBoundingBox(bool enabled);
    // Recomputes now, whatever the switch.
    void forceUpdateGroupBoundingBox();

signals:
    void expandedChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;
    void onChildItemsChanged(const QList<oqk::weak_qptr<Item>>& children) override;

private:
    struct ChildInfo;

    void initialize();
    void updateGroupBoundingBoxDebounced();
    void updateGroupBoundingBox();

    bool m_expanded = false;
    bool m_autoUpdate = true;
    std::vector<std::unique_ptr<ChildInfo>> m_childInfos;
    base::OneShotTimer m_updateTimer;
    base::WeakPtrFactory<GroupSceneObject> m_weakFactory { this };
};

} // namespace Orvo
