// Copyright Orvo Studio authors.
#include "ErrorLog.h"

namespace Orvo {

// static
oqk::scoped_qptr<ErrorLog> ErrorLog::Create()
{
    return oqk::make_qptr<ErrorLog>();
}

ErrorLog::ErrorLog() = default;

ErrorLog::~ErrorLog() = default;

} // namespace Orvo
