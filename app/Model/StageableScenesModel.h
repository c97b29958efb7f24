// Copyright Orvo Studio authors.
#pragma once

// The scenes that can be staged from the scene switcher: the landscape list
// filtered to its current scene (role "isCurrent"), so it holds at most one
// row.
//
// Guarantees: a change of the current scene while the source list is in
// the middle of a structural change (rows inserted, removed or moved, a
// layout change, a reset) refilters only once that change has finished, so
// the proxy never maps rows of a half-changed list.
//
// Threading: main thread only.
// Ownership: made by the session without a parent and owned by it; its
// source model is the session's landscape list, which outlives it.

#include <array>

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

#include "oqk/qt/scoped_connection.h"

namespace Orvo {

class Session;

class StageableScenesModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit StageableScenesModel(Session* session);
    ~StageableScenesModel() override;

    Session* session() const { return m_session; }

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    void onCurrentSceneChanged();
    void onStructuralChangeStarted();
    void onStructuralChangeFinished();
    void connectSourceModelGuards();
    void disconnectSourceModelGuards();

    Session* const m_session;
    std::array<oqk::ScopedConnection, 10> m_guards;
    oqk::ScopedConnection m_currentSceneConnection;
    int m_structuralChangeDepth = 0;
    bool m_invalidationPending = false;
};

} // namespace Orvo
