// Copyright Orvo Studio authors.
#include "UserActions.h"

#include <utility>

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace Orvo {

namespace {

base::RepeatingCallback<void(const QJsonObject&)>& Observer()
{
    static auto* observer = new base::RepeatingCallback<void(const QJsonObject&)>();
    return *observer;
}

} // namespace

void RecordInteraction(QStringView name, QJsonObject details)
{
    QJsonObject record {
        { QStringLiteral("name"), name.toString() },
        // UTC, seconds, no zone designator: "2024-03-05T17:04:09".
        { QStringLiteral("timestamp"),
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) },
    };
    if (!details.isEmpty())
        record.insert(QStringLiteral("details"), details);
    if (Observer())
        Observer().Run(record);
}

void SetInteractionObserverForTesting(base::RepeatingCallback<void(const QJsonObject&)> observer)
{
    Observer() = std::move(observer);
}

} // namespace Orvo
