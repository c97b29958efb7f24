// Copyright Orvo Studio authors.
#pragma once

// How every part of the application reports what the user does to the usage
// metrics: milestone actions, named interactions and metrics events. These
// functions only shape the records and hand them to the usage reporter's
// entries; they never fail, never block and report nothing back. Queuing
// before the reporter starts, dropping after it stops and silence in test
// mode are the reporter's rules, not these.
//
// The usage reporter's three entries reach these functions through
// SetUsageRecordReceiver(): the reporter installs them when it is made, which
// the start-up runner does before the first record. Until then (and in tests
// that make no reporter) records go only to a receiver or observer that a
// test installs.
//
// Threading: the recording functions and the setters run on the main thread
// (the receiver is not locked). A ScopedBlockInteractionRecording may live on
// any thread and silences interactions recorded on every thread.

#include <cstdint>
#include <utility>

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include "base/functional/callback.h"

namespace streamcore {
struct UserDataMigrationResult;
}

namespace Orvo {

// The milestone actions of the usage metrics; the values are what the usage
// payload's "actions" array carries, so they never change.
enum class ActionID : int32_t {
    StreamStarted = 0,
    StreamStopped = 1,
    RecordingStarted = 2,
    RecordingStopped = 3,
    AppStarted = 4,
    AppInstalled = 5,
    ClipperStarted = 6,
    ClipperStopped = 7,
    AppShutdown = 8,
};

// The current time in UTC as "yyyy-MM-ddTHH:mm:ss" (19 characters, no
// fraction, no zone designator), whatever the local time zone. Read from
// base::Time::Now(), so tests can fix it.
// It belongs to the usage reporter, which stamps its own records with it too;
// it lives here while the interaction records are its only user, and both
// kinds of record must keep using this one function so their times read alike.
QString GetTimestamp();

// Records one milestone action. Not subject to blocking scopes.
void RecordAction(ActionID id);

// Records one named interaction: {"name", "timestamp", "details" (only when
// `details` has a key)}. The name is passed on as given, even when empty.
// Does nothing while a ScopedBlockInteractionRecording lives.
void RecordInteraction(QStringView name, QJsonObject details = {});

// Records one metrics event with its details (possibly empty), both passed on
// unchanged. Not subject to blocking scopes.
void RecordEvent(QString name, QJsonObject details);

// The interaction that describes the start-up data migration: the resolution
// text as its name and, when there were failures, {"failureModes": [texts]}
// in the result's order; otherwise empty details.
std::pair<QString, QJsonObject> MakeUserDataMigrationInteraction(
    const streamcore::UserDataMigrationResult& result);

// While at least one lives anywhere in the process, interactions are not
// recorded: programmatic edits (restores, imports, templates) are not the
// user's doing. Scopes nest and may overlap on different threads.
class ScopedBlockInteractionRecording
{
public:
    ScopedBlockInteractionRecording();
    ScopedBlockInteractionRecording(const ScopedBlockInteractionRecording&) = delete;
    ScopedBlockInteractionRecording& operator=(const ScopedBlockInteractionRecording&) = delete;
    ~ScopedBlockInteractionRecording();

    static bool IsBlocked();
};

// The usage reporter's entries for the three kinds of record: the action's
// integer value, the finished interaction record, and an event's name and
// details. A null member drops that kind.
struct UsageRecordReceiver
{
    base::RepeatingCallback<void(int)> pushAction;
    base::RepeatingCallback<void(QJsonObject)> pushInteraction;
    base::RepeatingCallback<void(QString, QJsonObject)> pushEvent;
};

// Installs the one receiver of the process, replacing the previous one; an
// empty receiver drops every record. Main thread.
void SetUsageRecordReceiver(UsageRecordReceiver receiver);

// Runs `observer` with every interaction record as well as the receiver; a
// null callback removes it.
void SetInteractionObserverForTesting(base::RepeatingCallback<void(const QJsonObject&)> observer);

} // namespace Orvo
