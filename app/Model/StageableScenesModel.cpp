// Copyright Orvo Studio authors.
#include "Model/StageableScenesModel.h"

#include "base/check.h"

namespace Orvo {

StageableScenesModel::StageableScenesModel(Session* session)
    : QSortFilterProxyModel(nullptr)
    , m_session(session)
{
    CHECK(session);
}

StageableScenesModel::~StageableScenesModel() = default;

} // namespace Orvo
