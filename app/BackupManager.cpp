// Copyright Orvo Studio authors.
#include "BackupManager.h"

#include <algorithm>

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include "ImportExportHandler.h"
#include "base/check.h"
#include "base/check_op.h"
#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/unguessable_token.h"
#include "components/prefs/pref_service.h"
#include "streamcore/local_state.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace {

constexpr char kListKey[] = "default";
constexpr char kTimeFormat[] = "yyyyMMdd-hhmmss";

// "<yyyyMMdd-hhmmss>-<32 hexadecimal digits>.json": only such names are
// backups of ours.
const QRegularExpression& FileNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{8}-\\d{6})-([0-9A-Fa-f]{32})\\.json$"));
    return pattern;
}

QString FileName(const QDateTime& time, const QString& id)
{
    return time.toUTC().toString(QLatin1String(kTimeFormat)) + u'-' + id + QStringLiteral(".json");
}

} // namespace

// static
oqk::scoped_qptr<BackupManager> BackupManager::Create(ImportExportHandler* handler, int maxBackups)
{
    return oqk::make_qptr<BackupManager>(handler, maxBackups, streamcore::GetLocalState(),
        streamcore::Platform::GetDocumentPath().Append("backups"));
}

BackupManager::BackupManager(ImportExportHandler* handler, int maxBackups, PrefService* localState,
    const base::FilePath& directory)
    : m_handler(handler)
    , m_maxBackups(maxBackups)
    , m_localState(localState)
    , m_directory(directory)
{
    CHECK(m_handler);
    CHECK(m_localState);
    CHECK_GE(m_maxBackups, 0);
    load();
}

BackupManager::~BackupManager() = default;

base::FilePath BackupManager::fileOf(const Backup& backup) const
{
    return m_directory.Append(FileName(backup.time, backup.id).toStdString());
}

int BackupManager::rowOf(const QString& id) const
{
    const auto it = std::find_if(
        m_backups.begin(), m_backups.end(), [&id](const Backup& b) { return b.id == id; });
    return it == m_backups.end() ? -1 : static_cast<int>(it - m_backups.begin());
}

void BackupManager::load()
{
    bool changed = false;
    std::vector<Backup> backups;
    const base::Value::List* stored
        = m_localState->GetDict(streamcore::prefs::kBackups).FindList(kListKey);
    const base::Value::List none;
    for (const base::Value& entry : stored ? *stored : none) {
        const base::Value::Dict* dict = entry.GetIfDict();
        const std::string* id = dict ? dict->FindString("id") : nullptr;
        const std::string* time = dict ? dict->FindString("time") : nullptr;
        Backup backup;
        if (id)
            backup.id = QString::fromStdString(*id);
        if (time)
            backup.time = QDateTime::fromString(QString::fromStdString(*time), Qt::ISODate).toUTC();
        // An entry that could not name a file of ours is dropped like one
        // whose file is gone.
        if (!backup.time.isValid()
            || !FileNamePattern().match(FileName(backup.time, backup.id)).hasMatch()) {
            changed = true;
            continue;
        }
        if (const std::string* name = dict->FindString("name"))
            backup.name = QString::fromStdString(*name);
        if (const std::string* description = dict->FindString("description"))
            backup.description = QString::fromStdString(*description);
        if (!base::PathExists(fileOf(backup))) {
            LOG(WARNING) << "Backup file not found: " << fileOf(backup);
            changed = true;
            continue;
        }
        backups.push_back(std::move(backup));
    }
    m_backups = std::move(backups);

    base::FileEnumerator files(m_directory, /*recursive=*/false, base::FileEnumerator::FILES);
    for (base::FilePath path = files.Next(); !path.empty(); path = files.Next()) {
        const QRegularExpressionMatch match
            = FileNamePattern().match(QString::fromStdString(path.BaseName().value()));
        if (!match.hasMatch() || rowOf(match.captured(2)) >= 0)
            continue;
        QDateTime time = QDateTime::fromString(match.captured(1), QLatin1String(kTimeFormat));
        time.setTimeSpec(Qt::UTC);
        if (!time.isValid())
            continue;
        LOG(WARNING) << "Recovered backup file with no local metadata: " << path;
        m_backups.push_back(
            { match.captured(2), QStringLiteral("Recovered backup"), QString(), time });
        changed = true;
    }
    std::stable_sort(m_backups.begin(), m_backups.end(),
        [](const Backup& a, const Backup& b) { return a.time < b.time; });
    const size_t before = m_backups.size();
    trimTo(m_maxBackups);
    if (changed || m_backups.size() != before)
        saveList();
}

void BackupManager::saveList()
{
    base::Value::List list;
    for (const Backup& backup : m_backups) {
        base::Value::Dict entry;
        entry.Set("id", backup.id.toStdString());
        entry.Set("name", backup.name.toStdString());
        entry.Set("description", backup.description.toStdString());
        entry.Set("time", backup.time.toUTC().toString(Qt::ISODate).toStdString());
        list.Append(std::move(entry));
    }
    base::Value::Dict all = m_localState->GetDict(streamcore::prefs::kBackups).Clone();
    all.Set(kListKey, std::move(list));
    m_localState->SetDict(streamcore::prefs::kBackups, std::move(all));
}

bool BackupManager::save(const QString& name, const QString& description, bool makeRoom)
{
    if (m_maxBackups == 0)
        return false;
    if (!base::DirectoryExists(m_directory) && !base::CreateDirectory(m_directory)) {
        LOG(WARNING) << "Failed to create backup directory: " << m_directory;
        return false;
    }
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The file name keeps whole seconds; so does the listed time.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    Backup backup { QString::fromStdString(base::UnguessableToken::Create().ToString()), name,
        description, now };
    const base::FilePath path = fileOf(backup);
    if (!m_handler->exportToFile(QUrl::fromLocalFile(QString::fromStdString(path.value())))) {
        LOG(WARNING) << "Failed to export backup to file: " << path;
        return false;
    }
    if (makeRoom)
        trimTo(m_maxBackups - 1);
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_backups.push_back(std::move(backup));
    endInsertRows();
    emit countChanged();
    saveList();
    emit backupSaved();
    return true;
}

bool BackupManager::saveBackup(const QString& name, const QString& description)
{
    return save(name, description, /*makeRoom=*/true);
}

bool BackupManager::saveBackupPreRestore(const QString& name, const QString& description)
{
    return save(name, description, /*makeRoom=*/false);
}

bool BackupManager::restoreFromBackup(const QString& id)
{
    const int row = rowOf(id);
    if (row < 0) {
        LOG(WARNING) << "Failed to find backup with id: " << id.toStdString();
        return false;
    }
    const base::FilePath path = fileOf(m_backups.at(row));
    if (!base::PathExists(path)) {
        LOG(WARNING) << "Backup file not found: " << path;
        return false;
    }
    m_handler->importFromFile(QUrl::fromLocalFile(QString::fromStdString(path.value())));
    if (count() > m_maxBackups) {
        trimTo(m_maxBackups);
        saveList();
    }
    return true;
}

void BackupManager::removeBackup(const QString& id)
{
    const int row = rowOf(id);
    if (row < 0) {
        LOG(WARNING) << "Failed to find backup with id: " << id.toStdString();
        return;
    }
    removeAt(row);
    saveList();
}

bool BackupManager::exportBackupToFile(const QString& id, const QString& toPath)
{
    const int row = rowOf(id);
    if (row < 0) {
        LOG(WARNING) << "Failed to find backup with id: " << id.toStdString();
        return false;
    }
    const base::FilePath source = fileOf(m_backups.at(row));
    if (!base::PathExists(source)) {
        LOG(WARNING) << "Backup file not found: " << source;
        return false;
    }
    const base::FilePath destination(toPath.toStdString());
    if (!base::CopyFile(source, destination)) {
        LOG(WARNING) << "Failed to copy file: " << source << " to: " << destination;
        return false;
    }
    return true;
}

void BackupManager::removeAt(int row)
{
    const base::FilePath path = fileOf(m_backups.at(row));
    if (base::PathExists(path) && !base::DeleteFile(path))
        LOG(WARNING) << "Failed to delete file: " << path;
    beginRemoveRows(QModelIndex(), row, row);
    m_backups.erase(m_backups.begin() + row);
    endRemoveRows();
    emit countChanged();
}

void BackupManager::trimTo(int maximum)
{
    while (count() > std::max(maximum, 0))
        removeAt(0);
}

int BackupManager::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant BackupManager::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Backup& backup = m_backups.at(index.row());
    switch (role) {
    case NameRole:
        return backup.name;
    case DescriptionRole:
        return backup.description;
    case TimeRole:
        return backup.time;
    case IdRole:
        return backup.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> BackupManager::roleNames() const
{
    return { { NameRole, "name" }, { DescriptionRole, "description" }, { TimeRole, "time" },
        { IdRole, "id" } };
}

} // namespace Orvo
