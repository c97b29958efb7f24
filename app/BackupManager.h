// Copyright Orvo Studio authors.
#pragma once

// The list of the user's backups of the session, exported and restored
// through the session as ImportExportHandler, keeping at most a fixed number.
//
// It knows its handler and limit and lists no backups; saveBackup() refuses
// (logged) because there is no session store to back up yet, so callers take
// their refusal path rather than a backup that does not exist.
//
// Threading: main thread only.
// Ownership: made by Create() without a parent; the session holds it. Does
// not own the handler, which must outlive it.

#include <QtCore/QObject>
#include <QtCore/QString>

#include "oqk/qt/scoped_qptr.h"

namespace Orvo {

class ImportExportHandler;

class BackupManager : public QObject
{
    Q_OBJECT

public:
    static oqk::scoped_qptr<BackupManager> Create(ImportExportHandler* handler, int maxBackups);

    BackupManager(ImportExportHandler* handler, int maxBackups);
    ~BackupManager() override;

    int maxBackups() const { return m_maxBackups; }

    // Saves a backup of the current session under `name` with a
    // description; answers whether a backup now exists.
    Q_INVOKABLE bool saveBackup(const QString& name, const QString& description);

private:
    ImportExportHandler* const m_handler;
    const int m_maxBackups;
};

} // namespace Orvo
