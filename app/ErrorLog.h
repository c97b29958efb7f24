// Copyright Orvo Studio authors.
#pragma once

// The session's error log: the error records of restores and imports, as
// the user interface lists them.
//
// Records arrive one at a time (errors outside a restore pass) or all of a
// pass at once when it ends. The QML view of the list and clearing it come
// with the missing-resources popup.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session holds it.

#include <QtCore/QObject>

#include "oqk/qt/scoped_qptr.h"
#include "streamcore/error.h"

namespace Orvo {

class ErrorLog : public QObject
{
    Q_OBJECT

public:
    static oqk::scoped_qptr<ErrorLog> Create();

    ErrorLog();
    ~ErrorLog() override;

    streamcore::Errors errors() const { return m_errors; }
    void logError(streamcore::Error error);
    // Appends all, announcing once; an empty list changes nothing.
    void logErrors(streamcore::Errors errors);

signals:
    void errorsChanged();

private:
    streamcore::Errors m_errors; // Oldest first.
};

} // namespace Orvo
