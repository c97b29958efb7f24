// Copyright Orvo Studio authors.
#include "SessionStorage.h"

#include <string>
#include <utility>

#include <QtCore/QDateTime>

#include "Model/VersionedBackup.h"
#include "base/files/file_util.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "components/prefs/json_pref_store.h"
#include "components/prefs/pref_registry_simple.h"
#include "components/prefs/pref_service.h"
#include "components/prefs/pref_service_factory.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace {

constexpr char kVersionKey[] = "version";
constexpr char kSessionKey[] = "session";
// Long enough to fold a drag or a burst of model changes into one write,
// short enough that a crash loses little.
constexpr base::TimeDelta kSaveDelay = base::Milliseconds(600);

base::Value::Dict EmptySession()
{
    base::Value::Dict dict;
    dict.Set("audioTracks", base::Value::List());
    dict.Set("scenes", base::Value::List());
    return dict;
}

} // namespace

// static
base::FilePath SessionStorage::defaultSessionFilePath()
{
    const base::FilePath documents = streamcore::Platform::GetDocumentPath();
    if (documents.empty())
        return {};
    return documents.Append("default").Append("session.json");
}

// static
bool SessionStorage::backupCrashSession(std::optional<base::FilePath> destination)
{
    const base::FilePath source = defaultSessionFilePath();
    if (!destination) {
        const std::string stamp = QDateTime::currentDateTime()
                                      .toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))
                                      .toStdString();
        destination
            = streamcore::Platform::GetDocumentPath().Append("session.recover-" + stamp + ".json");
    }
    LOG(INFO) << "Creating session recovery backup: " << *destination;
    if (!base::CopyFile(source, *destination)) {
        LOG(WARNING) << "Failed to backup session file!";
        return false;
    }
    return true;
}

SessionStorage::SessionStorage(
    const base::FilePath& path, StoreCallback store, base::RepeatingClosure saved)
    : m_store(std::move(store))
    , m_saved(std::move(saved))
    , m_saveTimer(std::make_unique<base::RetainingOneShotTimer>())
{
    auto registry = base::MakeRefCounted<PrefRegistrySimple>();
    registry->RegisterIntegerPref(kVersionKey, kFileVersion);
    registry->RegisterDictionaryPref(kSessionKey, EmptySession());

    const base::FilePath directory = path.DirName();
    if (!base::DirectoryExists(directory) && !base::CreateDirectory(directory))
        LOG(ERROR) << "Unable to create '" << directory << "' directory; the session is not saved";

    MaybeBackupFile(path, "session-before-");
    LOG(INFO) << "Attempting to load prefs from " << path;
    m_prefStore = base::MakeRefCounted<JsonPrefStore>(path);
    PrefServiceFactory factory;
    factory.set_user_prefs(m_prefStore);
    m_prefService = factory.Create(registry);
    m_createdNew = m_prefService->GetInitializationStatus()
        == PrefService::INITIALIZATION_STATUS_CREATED_NEW_PREF_STORE;
    if (m_createdNew)
        LOG(INFO) << "Will create new session store.";
    else if (!m_prefStore->set_aside_path().empty())
        LOG(WARNING) << "The session file could not be read and was kept as "
                     << m_prefStore->set_aside_path();
    else
        LOG(INFO) << "Found existing session store";
}

SessionStorage::~SessionStorage() { shutdown(); }

base::FilePath SessionStorage::setAsidePath() const { return m_prefStore->set_aside_path(); }

void SessionStorage::requestStoreSession()
{
    if (!m_saveTimer)
        return;
    m_saveTimer->Start(FROM_HERE, kSaveDelay,
        base::BindRepeating(&SessionStorage::storeSession, base::Unretained(this)));
}

void SessionStorage::storeSession()
{
    if (!m_saveTimer)
        return;
    m_saveTimer->Stop();
    base::Value::Dict session = EmptySession();
    m_store.Run(session);
    m_prefService->SetDict(kSessionKey, std::move(session));
    m_prefService->SetInteger(kVersionKey, kFileVersion);
    m_prefStore->CommitPendingWriteReportingResult(
        base::BindOnce(&SessionStorage::onSaveFinished, m_weakFactory.GetWeakPtr()));
}

void SessionStorage::onSaveFinished(bool success)
{
    if (!success) {
        LOG(ERROR) << "The session could not be written to " << m_prefStore->path();
        return;
    }
    m_saved.Run();
}

base::Value::Dict SessionStorage::getCurrentRestoreDict() const
{
    return m_prefService->GetDict(kSessionKey).Clone();
}

void SessionStorage::shutdown()
{
    if (!m_saveTimer)
        return;
    if (m_saveTimer->IsRunning())
        storeSession();
    m_saveTimer.reset();
    m_weakFactory.InvalidateWeakPtrs();
}

} // namespace Orvo
