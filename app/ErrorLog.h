// Copyright Orvo Studio authors.
#pragma once

// The session's error log: the error records of restores and imports, as
// the user interface lists them.
//
// It exists with the session and goes in its shutdown; it records nothing
// until the session's restores and imports produce records.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session holds it.

#include <QtCore/QObject>

#include "oqk/qt/scoped_qptr.h"

namespace Orvo {

class ErrorLog : public QObject
{
    Q_OBJECT

public:
    static oqk::scoped_qptr<ErrorLog> Create();

    ErrorLog();
    ~ErrorLog() override;
};

} // namespace Orvo
