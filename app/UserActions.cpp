// Copyright Orvo Studio authors.
#include "UserActions.h"

#include <atomic>
#include <cstdint>
#include <utility>

#include <QtCore/QJsonArray>
#include <QtCore/QString>

#include "base/time/time.h"
#include "streamcore/user_data_migration.h"

namespace Orvo {

namespace {

UsageRecordReceiver& Receiver()
{
    static auto* receiver = new UsageRecordReceiver();
    return *receiver;
}

base::RepeatingCallback<void(const QJsonObject&)>& InteractionObserver()
{
    static auto* observer = new base::RepeatingCallback<void(const QJsonObject&)>();
    return *observer;
}

// 64 bits: no number of nested or overlapping scopes can wrap it.
std::atomic<int64_t> g_block_interactions { 0 };

QString FromLatin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString GetTimestamp()
{
    // Exploded in UTC by the kit rather than formatted by QDateTime: the text
    // must not depend on the local zone, and base::Time::Now() is what tests
    // can fix.
    base::Time::Exploded now;
    base::Time::Now().UTCExplode(&now);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", now.year, now.month,
        now.day_of_month, now.hour, now.minute, now.second);
}

ScopedBlockInteractionRecording::ScopedBlockInteractionRecording()
{
    g_block_interactions.fetch_add(1);
}

ScopedBlockInteractionRecording::~ScopedBlockInteractionRecording()
{
    g_block_interactions.fetch_sub(1);
}

// static
bool ScopedBlockInteractionRecording::IsBlocked()
{
    return g_block_interactions.load() != 0;
}

void RecordAction(ActionID id)
{
    if (Receiver().pushAction)
        Receiver().pushAction.Run(static_cast<int>(id));
}

void RecordInteraction(QStringView name, QJsonObject details)
{
    if (ScopedBlockInteractionRecording::IsBlocked())
        return;
    QJsonObject record {
        { QStringLiteral("name"), name.toString() },
        { QStringLiteral("timestamp"), GetTimestamp() },
    };
    if (!details.isEmpty())
        record.insert(QStringLiteral("details"), details);
    if (InteractionObserver())
        InteractionObserver().Run(record);
    if (Receiver().pushInteraction)
        Receiver().pushInteraction.Run(std::move(record));
}

void RecordEvent(QString name, QJsonObject details)
{
    if (Receiver().pushEvent)
        Receiver().pushEvent.Run(std::move(name), std::move(details));
}

std::pair<QString, QJsonObject> MakeUserDataMigrationInteraction(
    const streamcore::UserDataMigrationResult& result)
{
    QJsonObject details;
    if (!result.failures.empty()) {
        QJsonArray failureModes;
        for (streamcore::UserDataMigrationFailure failure : result.failures)
            failureModes.append(FromLatin1(streamcore::ToString(failure)));
        details.insert(QStringLiteral("failureModes"), failureModes);
    }
    return { FromLatin1(streamcore::ToString(result.resolution)), details };
}

void SetUsageRecordReceiver(UsageRecordReceiver receiver)
{
    Receiver() = std::move(receiver);
}

void SetInteractionObserverForTesting(base::RepeatingCallback<void(const QJsonObject&)> observer)
{
    InteractionObserver() = std::move(observer);
}

} // namespace Orvo
