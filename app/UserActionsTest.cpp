// Copyright Orvo Studio authors.
#include "UserActions.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QtCore/QJsonArray>
#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/time/time.h"
#include "base/time/time_override.h"
#include "streamcore/user_data_migration.h"

namespace Orvo {
namespace {

using streamcore::UserDataMigrationFailure;
using streamcore::UserDataMigrationResolution;

// What reached the usage reporter's entries, in order of arrival.
struct Received
{
    std::vector<int> actions;
    std::vector<QJsonObject> interactions;
    std::vector<std::pair<QString, QJsonObject>> events;
};

// Installs itself as the process's receiver for the test's length.
class ScopedReceiver
{
public:
    ScopedReceiver()
    {
        SetUsageRecordReceiver({
            base::BindRepeating([](Received* r, int id) { r->actions.push_back(id); }, &m_received),
            base::BindRepeating(
                [](Received* r, QJsonObject record) { r->interactions.push_back(std::move(record)); },
                &m_received),
            base::BindRepeating(
                [](Received* r, QString name, QJsonObject details) {
                    r->events.emplace_back(std::move(name), std::move(details));
                },
                &m_received),
        });
    }
    ScopedReceiver(const ScopedReceiver&) = delete;
    ScopedReceiver& operator=(const ScopedReceiver&) = delete;
    ~ScopedReceiver() { SetUsageRecordReceiver({}); }

    const Received& received() const { return m_received; }

private:
    Received m_received;
};

// 2024-03-05 17:04:09.999 UTC: the last millisecond of the second, so that a
// rounding formatter shows.
base::Time FixedNow()
{
    return base::Time::FromMillisecondsSinceUnixEpoch(int64_t { 1709658249999 });
}

// Sets TZ (POSIX zone texts, so no time-zone database is needed) and puts the
// previous value back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* previous = getenv("TZ"))
            m_previous = previous;
        setenv("TZ", zone, /*overwrite=*/1);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone()
    {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), /*overwrite=*/1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_previous;
};

TEST(UserActionsTest, InteractionRecordsCarryNameTimestampAndOnlyNonEmptyDetails)
{
    struct Case
    {
        const char* label;
        QString name;
        QJsonObject details;
        QJsonObject expected;
    } cases[] = {
        { "no details", "sceneAdded", {},
            { { "name", "sceneAdded" }, { "timestamp", "2024-03-05T17:04:09" } } },
        { "details", "verticalCanvas", { { "enabled", true } },
            { { "name", "verticalCanvas" }, { "timestamp", "2024-03-05T17:04:09" },
                { "details", QJsonObject { { "enabled", true } } } } },
        // Names are the callers' own: neither checked nor normalised.
        { "empty name", "", {}, { { "name", "" }, { "timestamp", "2024-03-05T17:04:09" } } },
        { "untouched name", " Menu/Open Ä ", { { "n", 1 } },
            { { "name", " Menu/Open Ä " }, { "timestamp", "2024-03-05T17:04:09" },
                { "details", QJsonObject { { "n", 1 } } } } },
    };
    base::subtle::ScopedTimeClockOverrides clock(&FixedNow, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedReceiver receiver;
        RecordInteraction(c.name, c.details);
        ASSERT_EQ(receiver.received().interactions.size(), 1u);
        EXPECT_EQ(receiver.received().interactions[0], c.expected);
    }
}

TEST(UserActionsTest, TimestampIsUtcWhateverTheLocalZone)
{
    base::subtle::ScopedTimeClockOverrides clock(&FixedNow, nullptr, nullptr);
    // Zones on both sides of UTC, one with a half hour and one that moves
    // the local date.
    for (const char* zone : { "UTC0", "IST-5:30", "AEST-10", "HST10", "NST+3:30" }) {
        SCOPED_TRACE(zone);
        ScopedTimeZone timeZone(zone);
        EXPECT_EQ(GetTimestamp(), "2024-03-05T17:04:09");
        ScopedReceiver receiver;
        RecordInteraction(u"x");
        ASSERT_EQ(receiver.received().interactions.size(), 1u);
        EXPECT_EQ(receiver.received().interactions[0].value("timestamp").toString(),
            "2024-03-05T17:04:09");
    }
}

TEST(UserActionsTest, NestedBlockingScopesSilenceInteractionsUntilTheOuterEnds)
{
    ScopedReceiver receiver;
    RecordInteraction(u"before");
    {
        ScopedBlockInteractionRecording outer;
        {
            ScopedBlockInteractionRecording inner;
            RecordInteraction(u"inBoth");
        }
        RecordInteraction(u"afterInner");
        EXPECT_TRUE(ScopedBlockInteractionRecording::IsBlocked());
    }
    RecordInteraction(u"afterOuter");
    EXPECT_FALSE(ScopedBlockInteractionRecording::IsBlocked());

    std::vector<QString> names;
    for (const QJsonObject& record : receiver.received().interactions)
        names.push_back(record.value("name").toString());
    EXPECT_EQ(names, (std::vector<QString> { "before", "afterOuter" }));
}

TEST(UserActionsTest, ScopeOnAnotherThreadSilencesInteractionsHere)
{
    ScopedReceiver receiver;
    base::WaitableEvent blocking;
    base::WaitableEvent recorded;
    std::thread other([&] {
        ScopedBlockInteractionRecording block;
        blocking.Signal();
        recorded.Wait();
    });
    blocking.Wait();
    RecordInteraction(u"whileOtherThreadBlocks");
    recorded.Signal();
    other.join();
    RecordInteraction(u"afterwards");

    ASSERT_EQ(receiver.received().interactions.size(), 1u);
    EXPECT_EQ(receiver.received().interactions[0].value("name").toString(), "afterwards");
}

TEST(UserActionsTest, ActionsAndEventsAreRecordedInsideBlockingScopes)
{
    ScopedReceiver receiver;
    {
        ScopedBlockInteractionRecording block;
        RecordAction(ActionID::StreamStarted);
        RecordEvent("clipSaved", {});
        RecordEvent("layerAdded", { { "kind", "camera" } });
        RecordInteraction(u"dropped");
    }
    EXPECT_EQ(receiver.received().actions, std::vector<int> { 0 });
    ASSERT_EQ(receiver.received().events.size(), 2u);
    // An empty details object is handed on as it is, not left out.
    EXPECT_EQ(receiver.received().events[0].first, "clipSaved");
    EXPECT_EQ(receiver.received().events[0].second, QJsonObject {});
    EXPECT_EQ(receiver.received().events[1].first, "layerAdded");
    EXPECT_EQ(receiver.received().events[1].second, (QJsonObject { { "kind", "camera" } }));
    EXPECT_TRUE(receiver.received().interactions.empty());
}

TEST(UserActionsTest, ActionsReachTheReporterAsTheirPayloadValues)
{
    // The reporter's payload carries these numbers; shutdown included, which
    // the quit signal records.
    const std::pair<ActionID, int> cases[] = {
        { ActionID::StreamStarted, 0 },
        { ActionID::StreamStopped, 1 },
        { ActionID::RecordingStarted, 2 },
        { ActionID::RecordingStopped, 3 },
        { ActionID::AppStarted, 4 },
        { ActionID::AppInstalled, 5 },
        { ActionID::ClipperStarted, 6 },
        { ActionID::ClipperStopped, 7 },
        { ActionID::AppShutdown, 8 },
    };
    ScopedReceiver receiver;
    std::vector<int> expected;
    for (const auto& [id, value] : cases) {
        RecordAction(id);
        expected.push_back(value);
    }
    EXPECT_EQ(receiver.received().actions, expected);
}

TEST(UserActionsTest, WithoutAReceiverRecordsAreDropped)
{
    SetUsageRecordReceiver({});
    RecordAction(ActionID::AppShutdown);
    RecordInteraction(u"nobodyListens");
    RecordEvent("nobodyListens", {});

    // A receiver installed later sees none of them.
    ScopedReceiver receiver;
    EXPECT_TRUE(receiver.received().actions.empty());
    EXPECT_TRUE(receiver.received().interactions.empty());
    EXPECT_TRUE(receiver.received().events.empty());
}

TEST(UserDataMigrationInteractionTest, NamesTheResolutionAndListsTheFailuresInOrder)
{
    struct Case
    {
        streamcore::UserDataMigrationResult result;
        QString name;
        QJsonObject details;
    } cases[] = {
        { { UserDataMigrationResolution::kMigrated, {} }, "migrated", {} },
        { { UserDataMigrationResolution::kMigrationFailed,
              { UserDataMigrationFailure::kSessionMigrationFailed,
                  UserDataMigrationFailure::kPreferencesMigrationFailed } },
            "migrationFailed",
            { { "failureModes",
                QJsonArray { "sessionMigrationFailed", "preferencesMigrationFailed" } } } },
        { { static_cast<UserDataMigrationResolution>(9),
              { static_cast<UserDataMigrationFailure>(99) } },
            "unknown", { { "failureModes", QJsonArray { "unknown" } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto [name, details] = MakeUserDataMigrationInteraction(c.result);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(details, c.details);
    }
}

TEST(UserDataMigrationInteractionTest, WithoutFailuresTheRecordHasNoDetails)
{
    ScopedReceiver receiver;
    const auto [name, details] = MakeUserDataMigrationInteraction(
        { UserDataMigrationResolution::kMigrationSucceeded, {} });
    RecordInteraction(name, details);

    ASSERT_EQ(receiver.received().interactions.size(), 1u);
    const QJsonObject& record = receiver.received().interactions[0];
    EXPECT_EQ(record.value("name").toString(), "migrationSucceeded");
    EXPECT_FALSE(record.contains("details"));
}

} // namespace
} // namespace Orvo
