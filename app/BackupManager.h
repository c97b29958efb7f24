// Copyright Orvo Studio authors.
#pragma once

// The user's backups of the session, oldest first, as a list model. Each
// backup is a whole exported session file in the folder "backups" of the
// documents folder, named "<yyyyMMdd-hhmmss UTC>-<id>.json"; the list (id,
// name, description, time) lies in the local state under "backups" ->
// "default". The session writes and reads the files as the
// ImportExportHandler.
//
// Guarantees:
// - The list and the folder agree after construction: entries whose file is
//   gone are dropped, files of a well-formed name without an entry are taken
//   in as "Recovered backup", and no more than `maxBackups` are kept (the
//   oldest go, with their files).
// - saveBackup() answers true only once the file is written and listed; a
//   failed export changes nothing. A limit of 0 means backups are off.
// - Identifiers are checked against the list: a file path is never made from
//   an identifier that did not come from it.
//
// Threading: main thread only; file work is small and done in place.
// Ownership: made by Create() without a parent; the session holds it. Does
// not own the handler or the local state, which must outlive it.

#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "base/files/file_path.h"
#include "oqk/qt/scoped_qptr.h"

class PrefService;

namespace Orvo {

class ImportExportHandler;

class BackupManager : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        DescriptionRole,
        TimeRole,
        IdRole,
    };

    // Over the application's local state and "backups" of the documents
    // folder.
    static oqk::scoped_qptr<BackupManager> Create(ImportExportHandler* handler, int maxBackups);

    BackupManager(ImportExportHandler* handler, int maxBackups, PrefService* localState,
        const base::FilePath& directory);
    ~BackupManager() override;

    int maxBackups() const { return m_maxBackups; }
    int count() const { return static_cast<int>(m_backups.size()); }

    // Exports the session into a new backup, making room first by deleting
    // the oldest; answers whether the backup exists now.
    Q_INVOKABLE bool saveBackup(const QString& name, const QString& description);
    // The same without making room, so that the backup taken just before a
    // restore never pushes out the one being restored.
    Q_INVOKABLE bool saveBackupPreRestore(const QString& name, const QString& description);
    // Imports the backup into the session; then trims the list to the limit.
    Q_INVOKABLE bool restoreFromBackup(const QString& id);
    Q_INVOKABLE void removeBackup(const QString& id);
    // Copies the backup's file to the local `toPath`, replacing a file there.
    Q_INVOKABLE bool exportBackupToFile(const QString& id, const QString& toPath);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    // A backup was written and listed.
    void backupSaved();

private:
    struct Backup
    {
        QString id;
        QString name;
        QString description;
        QDateTime time;
    };

    base::FilePath fileOf(const Backup& backup) const;
    int rowOf(const QString& id) const;
    void load();
    void saveList();
    bool save(const QString& name, const QString& description, bool makeRoom);
    // Removes the row and its file.
    void removeAt(int row);
    void trimTo(int maximum);

    ImportExportHandler* const m_handler;
    const int m_maxBackups;
    PrefService* const m_localState;
    const base::FilePath m_directory;
    std::vector<Backup> m_backups;
};

} // namespace Orvo
