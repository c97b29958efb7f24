// Copyright Orvo Studio authors.
#pragma once

// How every part of the application reports what the user does to the usage
// metrics. Recording never fails, never blocks and reports nothing back.
//
// Least form: interactions are shaped into their records here, but no usage
// reporter exists yet to take them; until it does they reach only an observer
// installed by tests, and actions go nowhere. Events come with the usage
// reporting.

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
// payload carries.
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

// Records one milestone action.
void RecordAction(ActionID id);

// Records one named interaction with optional details: the record
// {"name", "timestamp", "details" (only when not empty)}.
void RecordInteraction(QStringView name, QJsonObject details = {});

// The interaction that describes the start-up data migration: the resolution
// text as its name and, when there were failures, {"failureModes": [texts]}.
std::pair<QString, QJsonObject> MakeUserDataMigrationInteraction(
    const streamcore::UserDataMigrationResult& result);

// While at least one lives anywhere in the process, interactions are not
// recorded: programmatic edits (restores, imports, templates) are not the
// user's doing. Any thread; scopes nest.
class ScopedBlockInteractionRecording
{
public:
    ScopedBlockInteractionRecording();
    ScopedBlockInteractionRecording(const ScopedBlockInteractionRecording&) = delete;
    ScopedBlockInteractionRecording& operator=(const ScopedBlockInteractionRecording&) = delete;
    ~ScopedBlockInteractionRecording();

    static bool IsBlocked();
};

// Runs `observer` with every interaction record; a null callback removes it.
void SetInteractionObserverForTesting(base::RepeatingCallback<void(const QJsonObject&)> observer);

} // namespace Orvo
