// Copyright Orvo Studio authors.
#include "UserActions.h"

#include <QtCore/QJsonArray>
#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "streamcore/user_data_migration.h"

namespace Orvo {
namespace {

using streamcore::UserDataMigrationFailure;
using streamcore::UserDataMigrationResolution;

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
    QJsonObject record;
    SetInteractionObserverForTesting(
        base::BindRepeating([](QJsonObject* out, const QJsonObject& r) { *out = r; }, &record));
    const auto [name, details] = MakeUserDataMigrationInteraction(
        { UserDataMigrationResolution::kMigrationSucceeded, {} });
    RecordInteraction(name, details);
    SetInteractionObserverForTesting({});

    EXPECT_EQ(record.value("name").toString(), "migrationSucceeded");
    EXPECT_FALSE(record.contains("details"));
}

} // namespace
} // namespace Orvo
