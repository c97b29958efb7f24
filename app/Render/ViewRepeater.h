// Copyright Orvo Studio authors.
#pragma once

// Turns the rows of a flat list model into view items, one per row object
// (T*, read under a role), kept at the end of the parent item's children in
// model order with row 0 painted on top. Follows the model's inserts,
// removals, moves, layout changes and resets; views are created once per
// object and reused. A view whose row is about to be removed, or that the
// repeater drops, is unparented and deleted later on the event loop.
//
// Subclasses make the views (findOrCreateView) and may place them first
// (prepareModelItems).
//
// Threading: main thread only; the model's signals are direct connections.
// Ownership: the views are the repeater's QObject children; the model and
// the parent item are held weakly.

#include <map>
#include <optional>

#include <QtCore/QAbstractItemModel>
#include <QtQuick/QQuickItem>

#include "Render/ViewRepeaterBase.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

template <typename T>
class ViewRepeater : public ViewRepeaterBase
{
public:
    enum class SyncType { NewModel, RowsInserted, RowsMoved, LayoutChanged };

    explicit ViewRepeater(QQuickItem* parent) : ViewRepeaterBase(parent), m_parentItem(parent) { }
    ~ViewRepeater() override = default;

    QQuickItem* parentItem() const override { return m_parentItem.get(); }

    void setParentItem(QQuickItem* parent) override
    {
        if (m_parentItem.get() == parent)
            return;
        const QList<QQuickItem*> views = sortedViewItems();
        for (QQuickItem* view : views) {
            view->setParent(this);
            view->setParentItem(parent);
        }
        m_parentItem = parent;
        emit parentItemChanged();
    }

    QList<QQuickItem*> sortedViewItems() override
    {
        QList<QQuickItem*> views;
        QAbstractItemModel* model = m_model.get();
        if (!model)
            return views;
        views.reserve(model->rowCount());
        for (int row = 0; row < model->rowCount(); ++row) {
            if (QQuickItem* view = findOrCreateView(getItemAt(row)))
                views.prepend(view);
        }
        return views;
    }

protected:
    virtual QQuickItem* findOrCreateView(T* object) = 0;
    virtual void prepareModelItems()
    {
        QAbstractItemModel* model = m_model.get();
        for (int row = 0; model && row < model->rowCount(); ++row)
            findOrCreateView(getItemAt(row));
    }

    QAbstractItemModel* model() const { return m_model.get(); }

    void setModel(QAbstractItemModel* model, int role)
    {
        if (model && m_model.get() == model)
            return;
        if (!model) {
            m_model.reset();
            m_connections = {};
            clearViewItems();
            return;
        }
        m_model = model;
        m_role = role;
        clearViewItems();
        connectToModel(model);
        syncViewItems(SyncType::NewModel, std::nullopt);
    }

    T* getItemAt(int row) const
    {
        QAbstractItemModel* model = m_model.get();
        if (!model)
            return nullptr;
        const QVariant value = model->data(model->index(row, 0), m_role);
        if (value.canConvert<T*>())
            return value.value<T*>();
        return qobject_cast<T*>(value.value<QObject*>());
    }

    // The live view of `object`, or null.
    QQuickItem* viewOf(T* object) const
    {
        auto it = m_views.find(object);
        return it == m_views.end() ? nullptr : it->second.get();
    }
    void storeView(T* object, QQuickItem* view) { m_views[object] = view; }

    // Calls `apply` on every live view.
    template <typename F>
    void forEachView(F apply) const
    {
        for (const auto& [object, view] : m_views) {
            if (QQuickItem* item = view.get())
                apply(item);
        }
    }

    void clearViewItems()
    {
        while (!m_views.empty()) {
            auto first = m_views.begin();
            dropView(first->second.get());
            m_views.erase(first);
        }
    }

    void syncViewItems(SyncType, std::optional<int>)
    {
        if (!m_model.get() || !m_parentItem.get())
            return;
        prepareModelItems();
        const QList<QQuickItem*> views = sortedViewItems();
        QList<QQuickItem*>* children = mutableParentsChildItems();
        if (!children)
            return;
        for (QQuickItem* view : views)
            children->removeAll(view);
        children->append(views);
        markChildStackingOrderDirty();
    }

private:
    struct Connections
    {
        QMetaObject::Connection handles[6];
        Connections() = default;
        Connections(const Connections&) = delete;
        Connections& operator=(Connections&& other) noexcept
        {
            disconnectAll();
            for (int i = 0; i < 6; ++i)
                handles[i] = std::exchange(other.handles[i], QMetaObject::Connection());
            return *this;
        }
        ~Connections() { disconnectAll(); }
        void disconnectAll()
        {
            for (QMetaObject::Connection& handle : handles)
                QObject::disconnect(handle);
        }
    };

    static void dropView(QQuickItem* view)
    {
        if (!view)
            return;
        view->setParentItem(nullptr);
        view->deleteLater();
    }

    void connectToModel(QAbstractItemModel* model)
    {
        Connections connections;
        connections.handles[0] = QObject::connect(model, &QObject::destroyed, this, [this] {
            m_model.reset();
            m_connections = {};
            clearViewItems();
        });
        connections.handles[1] = QObject::connect(model, &QAbstractItemModel::rowsMoved, this,
            [this] { syncViewItems(SyncType::RowsMoved, std::nullopt); });
        connections.handles[2] = QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved,
            this, [this](const QModelIndex&, int first, int last) {
                for (int row = last; row >= first; --row)
                    onModelWillDestroyItem(row);
            });
        connections.handles[3] = QObject::connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) {
                syncViewItems(SyncType::RowsInserted, first);
            });
        connections.handles[4] = QObject::connect(model, &QAbstractItemModel::layoutChanged, this,
            [this] { syncViewItems(SyncType::LayoutChanged, std::nullopt); });
        connections.handles[5] = QObject::connect(model, &QAbstractItemModel::modelReset, this, [this] {
            clearViewItems();
            syncViewItems(SyncType::NewModel, std::nullopt);
        });
        m_connections = std::move(connections);
    }

    void onModelWillDestroyItem(int row)
    {
        QAbstractItemModel* model = m_model.get();
        if (!model || row < 0 || row >= model->rowCount())
            return;
        auto it = m_views.find(getItemAt(row));
        if (it == m_views.end())
            return;
        dropView(it->second.get());
        m_views.erase(it);
    }

    Connections m_connections;
    oqk::weak_qptr<QQuickItem> m_parentItem;
    std::map<T*, oqk::weak_qptr<QQuickItem>> m_views;
    oqk::weak_qptr<QAbstractItemModel> m_model;
    int m_role = 0;
};

} // namespace Orvo
