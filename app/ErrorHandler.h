// Copyright Orvo Studio authors.
#pragma once

// Routes the error records of one owner (a model object, or a scenes model
// for the length of its restore): while a restore pass runs for the owner,
// into that pass's restore context, which hands all of them to the session's
// error log when the pass ends; otherwise straight into the error log. It
// also keeps a restore from hanging: a restore that has not ended 10 seconds
// after its latest start is given up with a "Restore Timeout" warning, and
// the handler lets go of the pass.
//
// Every record also goes to the application log at its severity's level.
//
// Threading: main thread only; the restore timer runs on the current
// thread's task runner, so a handler only restores on a thread that has one.
// Ownership: holds one reference to the pass while restoring; not copyable.

#include <string>

#include <QtQml/QJSValue>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/timer/timer.h"
#include "streamcore/error.h"
#include "streamcore/restore_context.h"

namespace Orvo {

class ErrorHandler
{
public:
    using ErrorCallback = base::RepeatingCallback<void(streamcore::Error)>;

    static constexpr base::TimeDelta kRestoreTimeout = base::Seconds(10);

    ErrorHandler();
    // Restores at once, labelling the time-out with `descriptor`.
    ErrorHandler(scoped_refptr<streamcore::RestoreContext> context, std::string descriptor);
    ErrorHandler(const ErrorHandler&) = delete;
    ErrorHandler& operator=(const ErrorHandler&) = delete;
    ~ErrorHandler();

    // Holds `context` (releasing one already held) and restarts the timer; an
    // empty `descriptor` keeps the previous one. A null context means no
    // pass: the handler is idle afterwards.
    void beginRestore(scoped_refptr<streamcore::RestoreContext> context, std::string descriptor);
    bool isRestoring() const { return static_cast<bool>(m_context); }
    // Stops the timer and releases the pass; answers whether one was held.
    bool endRestore();

    void logError(streamcore::Error error);
    // A record named after the JavaScript error's type, with its text.
    void logError(const QJSValue& error);

    // Replaces where records go outside a restore (by default the session's
    // error log, looked up on first use).
    void setErrorCallback(ErrorCallback callback);
    void setDescriptor(std::string descriptor) { m_descriptor = std::move(descriptor); }
    void startTimer();

    // The record a JavaScript error value becomes.
    static streamcore::Error ErrorFromJSValue(const QJSValue& error);

private:
    void invalidateRestore();

    scoped_refptr<streamcore::RestoreContext> m_context;
    ErrorCallback m_errorCallback;
    std::string m_descriptor;
    base::OneShotTimer m_restoreTimer;
};

} // namespace Orvo
