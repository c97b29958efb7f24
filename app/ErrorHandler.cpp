// Copyright Orvo Studio authors.
#include "ErrorHandler.h"

#include <utility>

#include "Model/SessionServices.h"
#include "base/functional/bind.h"
#include "base/location.h"

namespace Orvo {

namespace {

std::string JSErrorTypeName(QJSValue::ErrorType type)
{
    switch (type) {
    case QJSValue::NoError:
        return "No Error";
    case QJSValue::GenericError:
        return "Generic Error";
    case QJSValue::EvalError:
        return "Eval Error";
    case QJSValue::RangeError:
        return "Range Error";
    case QJSValue::ReferenceError:
        return "Reference Error";
    case QJSValue::SyntaxError:
        return "Syntax Error";
    case QJSValue::TypeError:
        return "Type Error";
    case QJSValue::URIError:
        return "URI Error";
    }
    return {};
}

} // namespace

ErrorHandler::ErrorHandler() = default;

ErrorHandler::ErrorHandler(
    scoped_refptr<streamcore::RestoreContext> context, std::string descriptor)
    : m_context(std::move(context))
    , m_descriptor(std::move(descriptor))
{
    if (m_context)
        startTimer();
}

ErrorHandler::~ErrorHandler() = default;

void ErrorHandler::beginRestore(
    scoped_refptr<streamcore::RestoreContext> context, std::string descriptor)
{
    m_context = std::move(context);
    if (!descriptor.empty())
        m_descriptor = std::move(descriptor);
    // Without a pass there is nothing to give up on.
    if (m_context)
        startTimer();
    else
        m_restoreTimer.Stop();
}

bool ErrorHandler::endRestore()
{
    if (!m_context)
        return false;
    m_restoreTimer.Stop();
    m_context = nullptr;
    return true;
}

void ErrorHandler::logError(streamcore::Error error)
{
    streamcore::LogErrorToConsole(error);
    if (m_context) {
        m_context->LogError(std::move(error));
        return;
    }
    if (m_errorCallback) {
        m_errorCallback.Run(std::move(error));
        return;
    }
    // Looked up per record rather than kept: a handler may outlive the
    // session that registered the services.
    if (SessionServices* services = SessionServices::Get())
        services->logError(error);
}

void ErrorHandler::logError(const QJSValue& error) { logError(ErrorFromJSValue(error)); }

void ErrorHandler::setErrorCallback(ErrorCallback callback)
{
    m_errorCallback = std::move(callback);
}

void ErrorHandler::startTimer()
{
    m_restoreTimer.Start(FROM_HERE, kRestoreTimeout,
        base::BindOnce(&ErrorHandler::invalidateRestore, base::Unretained(this)));
}

// static
streamcore::Error ErrorHandler::ErrorFromJSValue(const QJSValue& error)
{
    streamcore::Error record;
    record.name = JSErrorTypeName(error.errorType());
    record.description = error.toString().toStdString();
    record.category = streamcore::Error::Category::kUnspecified;
    record.severity = streamcore::Error::Severity::kError;
    return record;
}

void ErrorHandler::invalidateRestore()
{
    streamcore::Error timeout;
    timeout.name = "Restore Timeout";
    timeout.description = "Restoring \"" + m_descriptor + "\" took longer than expected.";
    timeout.category = streamcore::Error::Category::kUnspecified;
    timeout.severity = streamcore::Error::Severity::kWarning;
    logError(std::move(timeout));
    endRestore();
}

} // namespace Orvo
