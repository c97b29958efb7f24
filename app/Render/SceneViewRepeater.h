// Copyright Orvo Studio authors.
#pragma once

// The QML type SceneViewRepeater of module Orvo.Render: one live view
// (a SceneViewContainer) per layer of a scene or of a group layer (`item`),
// every layer of the subtree directly under `parentItem`, kept in layer
// order. A scene's views come from its flattened layer list; a group's from
// a list model of its own subtree, shared by the repeaters that show the same
// group and released when the last one lets go or the group is destroyed.
// `visible`, `depth` and `remainingNestingLevels` are handed to every view
// (views made later get the current values); the repeater enforces no
// nesting limit itself.
//
// Threading: main thread only.
// Ownership: views and group list models belong to the repeater and are
// deleted later on the event loop; the item and the parent item are held
// weakly.

#include <map>
#include <memory>

#include <QtQml/qqmlregistration.h>

#include "Model/SceneObject.h"
#include "Render/ViewRepeater.h"
#include "oqk/qt/scoped_qptr.h"

namespace Orvo {

class Item;
class ItemTreeToTableModel;

class SceneViewRepeater : public ViewRepeater<SceneObject>
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Item.h")
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* parentItem READ parentItem WRITE setParentItem NOTIFY parentItemChanged)
    Q_PROPERTY(Orvo::Item* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)
    Q_PROPERTY(int remainingNestingLevels READ remainingNestingLevels WRITE
            setRemainingNestingLevels NOTIFY remainingNestingLevelsChanged)

public:
    explicit SceneViewRepeater(QQuickItem* parent = nullptr);
    ~SceneViewRepeater() override;

    Item* item() const;
    void setItem(Item* item);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int depth() const { return m_depth; }
    void setDepth(int depth);
    int remainingNestingLevels() const { return m_remainingNestingLevels; }
    void setRemainingNestingLevels(int levels);

    Q_INVOKABLE QList<QQuickItem*> sortedViewItems() override;

    // How many group list models the repeater holds (one per group shown).
    int groupModelCountForTesting() const { return static_cast<int>(m_groupViews.size()); }

signals:
    void itemChanged();
    void depthChanged();
    void visibleChanged();
    void remainingNestingLevelsChanged();

protected:
    QQuickItem* findOrCreateView(SceneObject* layer) override;
    void prepareModelItems() override;

private:
    struct GroupViewInfo
    {
        int useCount = 0;
        oqk::scoped_qptr<ItemTreeToTableModel> model;
        QMetaObject::Connection groupDestroyed;
    };

    QAbstractItemModel* acquireGroupModel(Item* group);
    void releaseGroupModel(Item* group);

    oqk::weak_qptr<Item> m_item;
    bool m_visible = false;
    int m_depth = 0;
    int m_remainingNestingLevels = -1;
    std::map<const Item*, GroupViewInfo> m_groupViews;
};

} // namespace Orvo
