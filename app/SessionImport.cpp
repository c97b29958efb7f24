// Copyright Orvo Studio authors.
// Import of the newest OBS Studio scene collection into the session.
//
// The import replaces the open scenes, so the session is backed up first:
// as a user backup when the backup list takes one, else as an exported
// session file beside the session file. When neither can be written the
// import does not start. Audio tracks of the collection are handed to the
// session's imported-audio-track sink; until the mixer makes tracks with a
// given identifier, none is made and each is logged.

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include "Core/DestroySoonHelper.h"
#include "Core/UndoSystem.h"
#include "ImportedAudioTracks.h"
#include "Importer.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/SessionServices.h"
#include "SceneCollectionImporter.h"
#include "Session.h"
#include "SessionStorage.h"
#include "UserActions.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"

namespace Orvo {

namespace {

constexpr char kPlaceholderSceneName[] = "OBS importer placeholder scene";

// Makes no tracks: the mixer cannot yet add a track with a given identifier.
class UnavailableAudioTracks final : public ImportedAudioTracks
{
public:
    QObject* createTrack(const base::UnguessableToken&, const Device& device) override
    {
        LOG(WARNING) << "The audio track of OBS device " << device.uniqueId.toStdString()
                     << " is not imported: the mixer cannot add imported tracks yet";
        return nullptr;
    }
    void applySettings(QObject*, const Settings&) override { }
};

ImportedAudioTracks* DefaultAudioTracks()
{
    static UnavailableAudioTracks tracks;
    return &tracks;
}

} // namespace

bool Session::canImportOBSSceneCollection()
{
    return Importer::CanImportOBSSceneCollection();
}

void Session::setImportedAudioTracks(ImportedAudioTracks* tracks) { m_importedAudioTracks = tracks; }

bool Session::backUpBeforeImport()
{
    if (m_backups && m_backups->saveBackup(QStringLiteral("Before OBS Import"),
            QStringLiteral("The session before an OBS scene collection was imported")))
        return true;
    const QString folder = QString::fromStdString(
        SessionStorage::defaultSessionFilePath().DirName().value());
    // Never over an earlier copy: a second import soon after the first
    // would otherwise replace the user's session with the placeholder.
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path = QDir(folder).filePath(QStringLiteral("session-before-obs-import-%1.json").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = QDir(folder).filePath(
            QStringLiteral("session-before-obs-import-%1-%2.json").arg(stamp).arg(n));
    }
    if (QDir().mkpath(folder) && exportToFile(QUrl::fromLocalFile(path))) {
        LOG(INFO) << "Session backed up before the OBS import to " << path.toStdString();
        return true;
    }
    return false;
}

scoped_refptr<streamcore::RestoreContext> Session::prepareOBSImport()
{
    RecordInteraction(u"importOBSSession");
    if (Importer* running = m_importer.get()) {
        running->abandonImport();
        m_importer.reset();
        DestroySoonHelper::DestroySoon(running);
        emit importerChanged();
    }
    ScopedBlockInteractionRecording blocked;
    removeAllScenes();
    Scene* placeholder = addScene();
    placeholder->setName(QLatin1String(kPlaceholderSceneName));
    setCurrentScene(placeholder);
    return SessionServices::CurrentRestoreContextProvider()->createContext(base::DoNothing());
}

void Session::ImportLastModifiedOBSSceneCollection()
{
    if (m_isRestoreInProgress) {
        LOG(WARNING) << "Tried to import OBS scenes while a restore was in progress";
        return;
    }
    if (!backUpBeforeImport()) {
        LOG(ERROR) << "The OBS import did not start: the session could not be backed up first";
        streamcore::Error error = SceneCollectionImporter::ImportError(
            "The session could not be backed up, so the import did not start.",
            streamcore::Error::Category::kUnspecified);
        if (m_errorLog)
            SessionServices::Get()->logError(error);
        return;
    }
    scoped_refptr<streamcore::RestoreContext> context = prepareOBSImport();
    oqk::scoped_qptr<Importer> importer = Importer::CreateImporterForLastModifiedOBSSceneCollection(
        context, m_importedAudioTracks ? m_importedAudioTracks : DefaultAudioTracks());
    if (!importer)
        return;
    Importer* raw = importer.release();
    m_importer = oqk::weak_qptr<Importer>(raw);
    connect(raw, &Importer::importFinished, this, &Session::handleImportFinished);
    raw->ImportSceneCollection();
    emit importerChanged();
}

void Session::handleImportFinished(bool wasCanceled)
{
    if (m_isShutdown) {
        LOG(WARNING) << "Tried to handle import finished while session is shutting down.";
        return;
    }
    if (m_scenes->count() > 1
        && m_scenes->GetItemAt(0)->name() == QLatin1String(kPlaceholderSceneName)) {
        if (currentScene() == m_scenes->GetItemAt(0))
            setCurrentScene(m_scenes->GetItemAt(1));
        DestroySoonHelper::DestroySoon(m_scenes->TakeItemAtImpl(0).release());
    }
    if (Importer* finished = m_importer.get()) {
        m_importer.reset();
        DestroySoonHelper::DestroySoon(finished);
        emit importerChanged();
    }
    RecordInteraction(u"importOBSSessionFinished",
        QJsonObject { { QStringLiteral("sceneCount"), m_scenes->count() },
            { QStringLiteral("canceled"), wasCanceled } });
    m_undoSystem->clear();
}

} // namespace Orvo
