// Copyright Orvo Studio authors.
#include "BackupManager.h"

#include "base/check.h"
#include "base/check_op.h"
#include "base/logging.h"

namespace Orvo {

// static
oqk::scoped_qptr<BackupManager> BackupManager::Create(ImportExportHandler* handler, int maxBackups)
{
    return oqk::make_qptr<BackupManager>(handler, maxBackups);
}

BackupManager::BackupManager(ImportExportHandler* handler, int maxBackups)
    : m_handler(handler)
    , m_maxBackups(maxBackups)
{
    CHECK(m_handler);
    CHECK_GT(m_maxBackups, 0);
}

BackupManager::~BackupManager() = default;

bool BackupManager::saveBackup(const QString& name, const QString&)
{
    LOG(WARNING) << "Backup \"" << name.toStdString()
                 << "\" not saved: backups are not available in this build yet.";
    return false;
}

} // namespace Orvo
