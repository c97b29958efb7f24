// Copyright Orvo Studio authors.
#include "UserActions.h"

#include <atomic>
#include <utility>

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QString>

#include "streamcore/user_data_migration.h"

namespace Orvo {

namespace {

base::RepeatingCallback<void(const QJsonObject&)>& Observer()
{
    static auto* observer = new base::RepeatingCallback<void(const QJsonObject&)>();
    return *observer;
}

std::atomic<int> g_interactionBlockers { 0 };

} // namespace

ScopedBlockInteractionRecording::ScopedBlockInteractionRecording()
{
    g_interactionBlockers.fetch_add(1, std::memory_order_relaxed);
}

ScopedBlockInteractionRecording::~ScopedBlockInteractionRecording()
{
    g_interactionBlockers.fetch_sub(1, std::memory_order_relaxed);
}

// static
bool ScopedBlockInteractionRecording::IsBlocked()
{
    return g_interactionBlockers.load(std::memory_order_relaxed) > 0;
}

void RecordInteraction(QStringView name, QJsonObject details)
{
    if (ScopedBlockInteractionRecording::IsBlocked())
        return;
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

void RecordAction(ActionID)
{
    // Handed to the usage reporter once it exists.
}

std::pair<QString, QJsonObject> MakeUserDataMigrationInteraction(
    const streamcore::UserDataMigrationResult& result)
{
    const std::string_view resolution = streamcore::ToString(result.resolution);
    QJsonObject details;
    if (!result.failures.empty()) {
        QJsonArray failureModes;
        for (streamcore::UserDataMigrationFailure failure : result.failures) {
            const std::string_view text = streamcore::ToString(failure);
            failureModes.append(
                QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        }
        details.insert(QStringLiteral("failureModes"), failureModes);
    }
    return { QString::fromLatin1(resolution.data(), static_cast<qsizetype>(resolution.size())),
        details };
}

void SetInteractionObserverForTesting(base::RepeatingCallback<void(const QJsonObject&)> observer)
{
    Observer() = std::move(observer);
}

} // namespace Orvo
