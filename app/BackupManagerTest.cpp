// Copyright Orvo Studio authors.
#include "BackupManager.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <gtest/gtest.h>

#include "ImportExportHandler.h"
#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/test/scoped_command_line.h"
#include "base/test/task_environment.h"
#include "components/prefs/pref_service.h"
#include "streamcore/local_state.h"
#include "streamcore/streamcore_switches.h"

namespace Orvo {
namespace {

// Writes what an export would write, and remembers what was imported; a
// failing export writes nothing.
class FileHandler final : public ImportExportHandler
{
public:
    bool exportToFile(const QUrl& url) override
    {
        if (failExports)
            return false;
        return base::WriteFile(base::FilePath(url.toLocalFile().toStdString()), "{\"session\":{}}");
    }
    void importFromFile(const QUrl& url) override { imported.push_back(url.toLocalFile()); }

    bool failExports = false;
    std::vector<QString> imported;
};

class BackupManagerTest : public testing::Test
{
protected:
    BackupManagerTest()
    {
        CHECK(m_data.CreateUniqueTempDir());
        m_commandLine.GetProcessCommandLine()->AppendSwitchPath(
            streamcore::switches::kDataPath, m_data.GetPath());
        m_localState = streamcore::CreateLocalStateService();
    }

    std::unique_ptr<BackupManager> Make(int maxBackups)
    {
        return std::make_unique<BackupManager>(
            &m_handler, maxBackups, m_localState.get(), directory());
    }

    base::FilePath directory() const { return m_data.GetPath().Append("backups"); }

    int FilesInFolder() const
    {
        int files = 0;
        base::FileEnumerator all(directory(), false, base::FileEnumerator::FILES);
        for (base::FilePath path = all.Next(); !path.empty(); path = all.Next())
            ++files;
        return files;
    }

    const base::Value::List* StoredList() const
    {
        return m_localState->GetDict(streamcore::prefs::kBackups).FindList("default");
    }

    base::ScopedTempDir m_data;
    base::test::ScopedCommandLine m_commandLine;
    base::test::TaskEnvironment m_taskEnvironment;
    FileHandler m_handler;
    std::unique_ptr<PrefService> m_localState;
};

TEST_F(BackupManagerTest, ASavedBackupIsAFileAndAListedEntry)
{
    auto backups = Make(10);
    ASSERT_TRUE(
        backups->saveBackup(QStringLiteral("Vertical Canvas Disabled"), QStringLiteral("why")));
    ASSERT_EQ(backups->count(), 1);
    const QModelIndex row = backups->index(0);
    EXPECT_EQ(
        row.data(BackupManager::NameRole).toString(), QStringLiteral("Vertical Canvas Disabled"));
    EXPECT_EQ(row.data(BackupManager::DescriptionRole).toString(), QStringLiteral("why"));
    const QString id = row.data(BackupManager::IdRole).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(id).hasMatch());
    EXPECT_EQ(FilesInFolder(), 1);
    ASSERT_NE(StoredList(), nullptr);
    ASSERT_EQ(StoredList()->size(), 1u);
    EXPECT_EQ(*(*StoredList())[0].GetDict().FindString("id"), id.toStdString());

    // A new manager over the same state lists the same backup.
    EXPECT_EQ(Make(10)->count(), 1);

    ASSERT_TRUE(backups->restoreFromBackup(id));
    ASSERT_EQ(m_handler.imported.size(), 1u);
    EXPECT_TRUE(m_handler.imported[0].endsWith(id + QStringLiteral(".json")));
    EXPECT_FALSE(backups->restoreFromBackup(QStringLiteral("../../etc/passwd")));
    EXPECT_EQ(m_handler.imported.size(), 1u);
}

TEST_F(BackupManagerTest, AFailedExportOrALimitOfZeroSavesNothing)
{
    m_handler.failExports = true;
    auto backups = Make(10);
    EXPECT_FALSE(backups->saveBackup(QStringLiteral("a"), QString()));
    EXPECT_EQ(backups->count(), 0);
    m_handler.failExports = false;
    EXPECT_FALSE(Make(0)->saveBackup(QStringLiteral("a"), QString()));
    EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(BackupManagerTest, TheOldestGoWithTheirFilesOnceTheLimitIsReached)
{
    auto backups = Make(2);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(backups->saveBackup(QString::number(i), QString()));
    EXPECT_EQ(backups->count(), 2);
    EXPECT_EQ(backups->index(0).data(BackupManager::NameRole).toString(), QStringLiteral("1"));
    EXPECT_EQ(FilesInFolder(), 2);
    // Before a restore the list may hold one more.
    ASSERT_TRUE(backups->saveBackupPreRestore(QStringLiteral("pre"), QString()));
    EXPECT_EQ(backups->count(), 3);
    EXPECT_TRUE(
        backups->restoreFromBackup(backups->index(0).data(BackupManager::IdRole).toString()));
    EXPECT_EQ(backups->count(), 2);
    EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(BackupManagerTest, TheListIsMendedAgainstTheFolderAtStart)
{
    {
        auto backups = Make(10);
        ASSERT_TRUE(backups->saveBackup(QStringLiteral("gone"), QString()));
        ASSERT_TRUE(backups->saveBackup(QStringLiteral("kept"), QString()));
        base::DeleteFile(directory().Append((
            backups->index(0).data(BackupManager::TimeRole).toDateTime().toString("yyyyMMdd-hhmmss")
            + u'-' + backups->index(0).data(BackupManager::IdRole).toString() + ".json")
                                                .toStdString()));
    }
    ASSERT_TRUE(base::WriteFile(
        directory().Append("20200101-120000-0123456789ABCDEF0123456789ABCDEF.json"), "{}"));
    ASSERT_TRUE(base::WriteFile(directory().Append("notes.txt"), "mine"));

    auto backups = Make(10);
    ASSERT_EQ(backups->count(), 2);
    // Sorted by time: the recovered file is the oldest.
    EXPECT_EQ(backups->index(0).data(BackupManager::NameRole).toString(),
        QStringLiteral("Recovered backup"));
    EXPECT_EQ(backups->index(1).data(BackupManager::NameRole).toString(), QStringLiteral("kept"));
    EXPECT_EQ(StoredList()->size(), 2u);

    const QString copy = QString::fromStdString(m_data.GetPath().Append("copy.json").value());
    EXPECT_TRUE(backups->exportBackupToFile(
        backups->index(1).data(BackupManager::IdRole).toString(), copy));
    EXPECT_TRUE(base::PathExists(base::FilePath(copy.toStdString())));
    backups->removeBackup(backups->index(0).data(BackupManager::IdRole).toString());
    EXPECT_EQ(backups->count(), 1);
    // Only the listed backup and the user's own file remain.
    EXPECT_EQ(FilesInFolder(), 2);
}

} // namespace
} // namespace Orvo
