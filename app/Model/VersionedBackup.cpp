// Copyright Orvo Studio authors.
#include "Model/VersionedBackup.h"

#include <string>

#include "LogUtils.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/no_destructor.h"

namespace Orvo {

namespace {

base::FilePath& DirectoryOverride()
{
    static base::NoDestructor<base::FilePath> directory;
    return *directory;
}

base::FilePath BackupDirectory()
{
    if (!DirectoryOverride().empty())
        return DirectoryOverride();
    return base::GetHomeDir().Append("Documents").Append("OrvoStudio").Append("archives");
}

} // namespace

void MaybeBackupFile(const base::FilePath& file, std::string_view prefix)
{
    if (!base::PathExists(file))
        return;
    const base::FilePath directory = BackupDirectory();
    if (!base::DirectoryExists(directory) && !base::CreateDirectory(directory)) {
        LOG(WARNING) << "Failed to create backup directory: " << directory;
        return;
    }
    const base::FilePath target
        = directory.Append(std::string(prefix) + GetFullVersionString().toStdString() + ".json");
    if (base::PathExists(target))
        return;
    if (base::CopyFile(file, target))
        LOG(INFO) << "Created backup: " << target;
    else
        LOG(WARNING) << "Failed to backup file from " << file << " to " << target;
}

base::FilePath GetVersionedBackupDirForTesting() { return BackupDirectory(); }

void SetVersionedBackupDirForTesting(const base::FilePath& directory)
{
    DirectoryOverride() = directory;
}

} // namespace Orvo
