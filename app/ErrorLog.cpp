// Copyright Orvo Studio authors.
#include "ErrorLog.h"

namespace Orvo {

// static
oqk::scoped_qptr<ErrorLog> ErrorLog::Create() { return oqk::make_qptr<ErrorLog>(); }

ErrorLog::ErrorLog() = default;

ErrorLog::~ErrorLog() = default;

void ErrorLog::logError(streamcore::Error error)
{
    m_errors.push_back(std::move(error));
    emit errorsChanged();
}

void ErrorLog::logErrors(streamcore::Errors errors)
{
    if (errors.empty())
        return;
    m_errors.insert(m_errors.end(), std::make_move_iterator(errors.begin()),
        std::make_move_iterator(errors.end()));
    emit errorsChanged();
}

} // namespace Orvo
