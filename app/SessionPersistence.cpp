// Copyright Orvo Studio authors.
// The session's persistence: save requests, the session file, the session
// dictionary, restore passes, exports and imports of session files.
//
// The dictionary holds the landscape scenes with their layers, the current
// scene, the canvas flags and the portrait twins. Audio tracks, transitions
// and capture devices are not stored yet: their models have no stored form.

#include "Session.h"

#include <set>
#include <string>
#include <utility>

#include <QtCore/QUrl>

#include "Backend/VideoCaptureDeviceListModel.h"
#include "Core/ObjectID.h"
#include "Core/ScopedObjectPtr.h"
#include "Model/RestoreContextProvider.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/SessionServices.h"
#include "SessionStorage.h"
#include "base/files/file_util.h"
#include "base/files/important_file_writer.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "base/unguessable_token.h"

namespace Orvo {

namespace {

constexpr int kSessionVersion = 3;
constexpr char kScenesKey[] = "scenes";
constexpr char kVerticalScenesKey[] = "verticalScenes";
constexpr char kCurrentSceneKey[] = "currentScene";

std::string PathForLog(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();
}

} // namespace

SessionStorage* Session::sessionStorage()
{
    if (!m_sessionStorage && !m_isShutdown) {
        m_sessionStorage
            = std::make_unique<SessionStorage>(SessionStorage::defaultSessionFilePath(),
                base::BindRepeating(
                    [](Session* session, base::Value::Dict& dict) { session->storeTo(dict); },
                    base::Unretained(this)),
                base::BindRepeating(&Session::sessionSaved, base::Unretained(this)));
    }
    return m_sessionStorage.get();
}

void Session::requestSaveSession()
{
    if (m_isRestoreInProgress || !m_sessionLoaded || m_isShutdown)
        return;
    sessionStorage()->requestStoreSession();
}

void Session::saveSession()
{
    if (m_isShutdown)
        return;
    if (m_isRestoreInProgress) {
        LOG(INFO) << "Session not stored because a restore is in progress.";
        return;
    }
    VLOG(1) << "Saving session";
    sessionStorage()->storeSession();
}

void Session::shutdownSessionStorage()
{
    // A restore still running would store half a session; the file keeps
    // the last whole one.
    if (m_sessionStorage && !m_isRestoreInProgress)
        m_sessionStorage->shutdown();
    m_sessionStorage.reset();
}

void Session::setRestoreInProgress(bool inProgress)
{
    if (m_isRestoreInProgress == inProgress)
        return;
    m_isRestoreInProgress = inProgress;
    emit restoreInProgressChanged();
}

void Session::storeTo(base::Value::Dict& dict) const
{
    // Shutdown writes a pending save before it deletes the scene lists; after
    // that nothing may store.
    CHECK(m_scenes) << "Tried to store session while session is shutting down.";
    Object::storeVersion(dict, kSessionVersion);
    dict.Set("verticalCanvasWasEnabledOnce", m_verticalCanvasWasEnabledOnce);
    dict.Set("verticalCanvasEnabled", m_verticalCanvasEnabled);
    dict.Set("verticalVirtualCamera", m_verticalVirtualCamera);
    if (const Scene* current = m_scenes->currentScene())
        dict.Set(kCurrentSceneKey, base::UnguessableTokenToValue(current->GetID()));
    base::Value::List scenes;
    m_scenes->storeTo(scenes);
    if (scenes.empty())
        LOG(ERROR) << "No scenes found in Session during store.";
    dict.Set(kScenesKey, std::move(scenes));
    storePortraitCanvasTo(dict);
    base::Value::Dict cameras;
    m_videoCaptureDeviceList->storeTo(cameras);
    dict.Set("videoCaptureDevices", std::move(cameras));
    storeAudioTo(dict);
}

// static
void Session::handleObjectIdDuplicates(
    scoped_refptr<streamcore::RestoreContext> context, base::Value::Dict& dict)
{
    std::set<base::UnguessableToken> seen;
    for (const char* listKey : { kScenesKey, kVerticalScenesKey }) {
        base::Value::List* scenes = dict.FindList(listKey);
        if (!scenes)
            continue;
        for (base::Value& scene : *scenes) {
            if (!scene.is_dict())
                continue;
            base::Value::List* layers = Scene::GetSceneObjectsListFromStore(scene.GetDict());
            if (!layers)
                continue;
            for (base::Value& layer : *layers) {
                if (!layer.is_dict())
                    continue;
                const std::optional<base::UnguessableToken> id
                    = base::ValueToUnguessableToken(layer.GetDict().Find("id"));
                if (!id || seen.insert(*id).second)
                    continue;
                streamcore::Error error;
                error.name = "Id Collision";
                error.description = "An Id collision was detected and fixed.";
                error.category = streamcore::Error::Category::kInvalidConfiguration;
                error.severity = streamcore::Error::Severity::kError;
                if (context)
                    context->LogError(std::move(error));
                OnIdRestoreCollision(*id, nullptr);
                const base::UnguessableToken fresh = base::UnguessableToken::Create();
                seen.insert(fresh);
                layer.GetDict().Set("id", base::UnguessableTokenToValue(fresh));
            }
        }
    }
}

void Session::removeAllScenes() { m_scenes->RemoveAll(); }

void Session::addFreshScene()
{
    Scene* scene = addScene();
    setCurrentScene(scene);
}

void Session::restoreFrom(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    CHECK(!m_isShutdown) << "Tried to restore session while session is shutting down.";
    const int version = Object::restoreVersion(dict);
    if (version < 2)
        LOG(WARNING) << "Session version mismatch. Transitions will reset to defaults. Found: "
                     << version;
    removeAllScenes();
    restorePortraitCanvasSwitch(dict);
    setVerticalCanvasWasEnabledOnce(dict.FindBool("verticalCanvasWasEnabledOnce").value_or(false));
    // Cameras before scenes: restored camera layers look their camera up.
    if (const base::Value::Dict* cameras = dict.FindDict("videoCaptureDevices"))
        m_videoCaptureDeviceList->restoreFrom(*cameras);
    // Before the scenes: their layers' tracks join the restored ones.
    restoreAudioFrom(context, dict);

    const base::Value::List* scenes = dict.FindList(kScenesKey);
    if (!scenes || scenes->empty()) {
        streamcore::Error error;
        error.name = "Invalid Session";
        error.description = scenes
            ? "Something unexpected has gone wrong while restoring your last save file."
            : "Expected to find scenes key at the root of the session store.";
        error.category = streamcore::Error::Category::kInvalidConfiguration;
        if (context)
            context->LogError(std::move(error));
        addFreshScene();
        return;
    }

    m_scenes->setCurrentScene(nullptr);
    preparePortraitScenesRestore(context, dict);
    m_scenes->restoreFrom(context, *scenes);
    restorePortraitScenes(context, dict);

    // A list whose every scene was skipped leaves an empty canvas, which the
    // editor cannot show: the user gets a fresh scene instead.
    if (m_scenes->count() == 0) {
        LOG(WARNING) << "No scene of the session file could be restored; starting a fresh scene";
        addFreshScene();
        return;
    }
    Scene* current
        = m_scenes->FindSceneByID(base::ValueToUnguessableToken(dict.Find(kCurrentSceneKey)));
    setCurrentScene(current ? current : m_scenes->GetItemAt(0));
}

void Session::holdRestoreContext()
{
    if (m_restoreContext)
        return;
    m_restoreContext
        = SessionServices::CurrentRestoreContextProvider()->createContext(base::BindOnce(
            [](base::WeakPtr<Session> session) {
                if (session)
                    session->setRestoreInProgress(false);
            },
            GetWeakPtr()));
}

void Session::startRestorePass(const base::Value::Dict& dict)
{
    holdRestoreContext();
    setRestoreInProgress(true);
    restoreFrom(std::move(m_restoreContext), dict);
}

bool Session::maybeLoadSession()
{
    if (m_isRestoreInProgress) {
        LOG(WARNING) << "Tried to restore while a restore was in progress";
        return false;
    }
    if (!m_restoreContext) {
        holdRestoreContext();
        // The context stays held, so the retry restores with it and the
        // object that crashed the last run skips itself.
        if (maybeStartCrashRecovery())
            return false;
    }
    base::Value::Dict dict = sessionStorage()->getCurrentRestoreDict();
    handleObjectIdDuplicates(m_restoreContext, dict);
    startRestorePass(dict);
    emit sessionRestored();
    m_sessionLoaded = true;
    return true;
}

void Session::newSession()
{
    if (m_isRestoreInProgress) {
        LOG(WARNING) << "Tried to create a new session while a restore was in progress";
        return;
    }
    removeAllScenes();
    addFreshScene();
    emit sessionRestored();
    m_sessionLoaded = true;
    saveSession();
}

bool Session::exportToFile(const QUrl& fileUrl)
{
    base::Value::Dict session;
    storeTo(session);
    base::Value::Dict file;
    file.Set("session", std::move(session));
    const std::optional<std::string> json = base::WriteJson(file);
    if (!json) {
        VLOG(2) << "Failed to write session to json!";
        return false;
    }
    const base::FilePath path(fileUrl.toLocalFile().toStdString());
    if (!base::ImportantFileWriter::WriteFileAtomically(path, *json)) {
        VLOG(2) << "Failed to write session to json file: " << PathForLog(fileUrl);
        return false;
    }
    return true;
}

void Session::importFromFile(const QUrl& fileUrl)
{
    if (m_isRestoreInProgress) {
        LOG(WARNING) << "Tried to import new session from file while a restore was in progress";
        return;
    }
    std::string text;
    if (!base::ReadFileToString(base::FilePath(fileUrl.toLocalFile().toStdString()), &text)) {
        LOG(WARNING) << "Failed to read data from file: " << PathForLog(fileUrl);
        return;
    }
    std::optional<base::Value> value = base::JSONReader::Read(text);
    if (!value) {
        LOG(WARNING) << "Failed to parse json file.";
        return;
    }
    if (!value->is_dict()) {
        LOG(WARNING) << "JSON value is not an object";
        return;
    }
    base::Value* session = value->GetDict().Find("session");
    if (!session) {
        LOG(WARNING) << "Only Orvo Studio or OBS scene collection files are supported for session "
                        "imports.";
        return;
    }
    if (!session->is_dict()) {
        LOG(WARNING) << "Extracted 'session' value is not a dictionary";
        return;
    }
    // An imported file may repeat identifiers as much as the session file:
    // the same repair applies, so no two layers end up sharing one.
    base::Value::Dict dict = std::move(session->GetDict());
    handleObjectIdDuplicates(m_restoreContext, dict);
    startRestorePass(dict);
    emit sessionRestored();
    m_sessionLoaded = true;
    saveSession();
}

} // namespace Orvo
