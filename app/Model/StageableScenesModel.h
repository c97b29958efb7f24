// Copyright Orvo Studio authors.
#pragma once

// The scenes that can be staged (prepared off air before they go live): the
// landscape list filtered for the scene switcher.
//
// A pass-through proxy of the landscape list, which the session makes its
// source; it does not yet tell which scenes may be staged.
//
// Threading: main thread only.
// Ownership: made by the session without a parent and owned by it.

#include <QtCore/QSortFilterProxyModel>

namespace Orvo {

class Session;

class StageableScenesModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit StageableScenesModel(Session* session);
    ~StageableScenesModel() override;

    Session* session() const { return m_session; }

private:
    Session* const m_session;
};

} // namespace Orvo
