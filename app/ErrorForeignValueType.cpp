// Copyright Orvo Studio authors.
#include "ErrorForeignValueType.h"

#include <utility>

namespace Orvo {

namespace {

streamcore::Error ErrorFromMessage(const QString& message)
{
    if (message.isEmpty()) {
        streamcore::Error none;
        none.severity = streamcore::Error::Severity::kNone;
        return none;
    }
    streamcore::Error error;
    error.name = message.toStdString();
    return error;
}

} // namespace

ErrorForeignValueType::ErrorForeignValueType(const QString& message)
    : m_error(ErrorFromMessage(message))
{
}

ErrorForeignValueType::ErrorForeignValueType(streamcore::Error error)
    : m_error(std::move(error))
{
}

QVariant ErrorForeignValueType::create(const QJSValue& value)
{
    if (!value.isString())
        return QVariant();
    return QVariant::fromValue(ErrorFromMessage(value.toString()));
}

QString ErrorForeignValueType::name() const { return QString::fromStdString(m_error.name); }

QString ErrorForeignValueType::description() const
{
    return m_error.description ? QString::fromStdString(*m_error.description) : QString();
}

QmlErrorCategoryEnums::ErrorCategory ErrorForeignValueType::category() const
{
    return static_cast<QmlErrorCategoryEnums::ErrorCategory>(m_error.category);
}

bool ErrorForeignValueType::isError() const
{
    switch (m_error.severity) {
    case streamcore::Error::Severity::kError:
    case streamcore::Error::Severity::kCritical:
    case streamcore::Error::Severity::kFatal:
        return true;
    case streamcore::Error::Severity::kNone:
    case streamcore::Error::Severity::kWarning:
        return false;
    }
    // A number outside the table, kept as read from a file or a peer.
    return false;
}

} // namespace Orvo
