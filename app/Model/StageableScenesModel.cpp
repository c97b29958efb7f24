// Copyright Orvo Studio authors.
#include "Model/StageableScenesModel.h"

#include "Model/ScenesModelBase.h"
#include "base/check.h"

namespace Orvo {

StageableScenesModel::StageableScenesModel(Session* session)
    : QSortFilterProxyModel(nullptr)
    , m_session(session)
{
    CHECK(session);
}

StageableScenesModel::~StageableScenesModel() = default;

void StageableScenesModel::setSourceModel(QAbstractItemModel* model)
{
    disconnectSourceModelGuards();
    QSortFilterProxyModel::setSourceModel(model);
    connectSourceModelGuards();
}

bool StageableScenesModel::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    return sourceModel()->data(index, ScenesModelBase::IsCurrentRole).toBool();
}

void StageableScenesModel::onCurrentSceneChanged()
{
    if (m_structuralChangeDepth <= 0) {
        invalidate();
        return;
    }
    m_invalidationPending = true;
}

void StageableScenesModel::onStructuralChangeStarted() { ++m_structuralChangeDepth; }

void StageableScenesModel::onStructuralChangeFinished()
{
    const int before = m_structuralChangeDepth--;
    if (before == 1 && m_invalidationPending) {
        m_invalidationPending = false;
        invalidate();
    }
}

void StageableScenesModel::connectSourceModelGuards()
{
    QAbstractItemModel* source = sourceModel();
    if (!source)
        return;
    using Model = QAbstractItemModel;
    const auto started = [this] { onStructuralChangeStarted(); };
    const auto finished = [this] { onStructuralChangeFinished(); };
    m_guards = {
        oqk::ScopedConnection(source, &Model::rowsAboutToBeInserted, this, started),
        oqk::ScopedConnection(source, &Model::rowsInserted, this, finished),
        oqk::ScopedConnection(source, &Model::rowsAboutToBeRemoved, this, started),
        oqk::ScopedConnection(source, &Model::rowsRemoved, this, finished),
        oqk::ScopedConnection(source, &Model::rowsAboutToBeMoved, this, started),
        oqk::ScopedConnection(source, &Model::rowsMoved, this, finished),
        oqk::ScopedConnection(source, &Model::layoutAboutToBeChanged, this, started),
        oqk::ScopedConnection(source, &Model::layoutChanged, this, finished),
        oqk::ScopedConnection(source, &Model::modelAboutToBeReset, this, started),
        oqk::ScopedConnection(source, &Model::modelReset, this, finished),
    };
    // The session's current scene is the landscape list's; the list tells
    // it first.
    if (auto* scenes = qobject_cast<ScenesModelBase*>(source)) {
        m_currentSceneConnection = oqk::ScopedConnection(scenes,
            &ScenesModelBase::currentSceneChanged, this, [this] { onCurrentSceneChanged(); });
    }
}

void StageableScenesModel::disconnectSourceModelGuards()
{
    for (oqk::ScopedConnection& guard : m_guards)
        guard.reset();
    m_currentSceneConnection.reset();
    m_structuralChangeDepth = 0;
    m_invalidationPending = false;
}

} // namespace Orvo
