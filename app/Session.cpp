// Copyright Orvo Studio authors.
#include "Session.h"

#include <optional>
#include <utility>

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>

#include "Backend/AgentToolsCommon.h"
#include "Core/UndoSystem.h"
#include "Model/Object.h"
#include "RuntimeSwitches.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/no_destructor.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace {

Session* instance = nullptr;

// The script runs a while after the window is up, once the first frames and
// the posted start-up tasks have had their turn.
constexpr base::TimeDelta kExecScriptDelay = base::Seconds(2);

// A stored sign-in is renewed a while after start-up, off the busy first
// seconds.
constexpr base::TimeDelta kAuthRefreshBootstrapDelay = base::Seconds(5);

base::RepeatingCallback<void(std::string_view)>& StepObserver()
{
    static base::NoDestructor<base::RepeatingCallback<void(std::string_view)>> observer;
    return *observer;
}

} // namespace

void Session::Step(std::string_view name)
{
    VLOG(1) << "Session: " << name;
    if (StepObserver())
        StepObserver().Run(name);
}

// static
void Session::Create()
{
    CHECK(!instance);
    instance = new Session(base::UnguessableToken::Create());
}

// static
void Session::Destroy()
{
    CHECK(instance);
    instance->shutdown();
    Session* session = instance;
    instance = nullptr;
    delete session;
    Step("destroyed");
}

// static
Session& Session::Get() { return *GetPtr(); }

// static
Session* Session::GetPtr()
{
    CHECK(instance);
    return instance;
}

// static
Session* Session::MaybeGetPtr() { return instance; }

// static
bool Session::HasInstance() { return instance != nullptr; }

// static
Session* Session::create(QQmlEngine*, QJSEngine*)
{
    Session* session = GetPtr();
    QJSEngine::setObjectOwnership(session, QJSEngine::CppOwnership);
    return session;
}

// static
void Session::ApplyMissingResourceCountDelta(streamcore::Error::Category previous,
                                             streamcore::Error::Category next)
{
    if (previous == next || !instance)
        return;
    constexpr auto kMissing = streamcore::Error::Category::kMissingResource;
    int delta = 0;
    if (next == kMissing)
        delta = 1;
    else if (previous == kMissing)
        delta = -1;
    if (delta == 0)
        return;
    instance->m_sessionErrorCount += delta;
    emit instance->sessionErrorCountChanged();
}

// static
void Session::SetStepObserverForTesting(base::RepeatingCallback<void(std::string_view)> observer)
{
    StepObserver() = std::move(observer);
}

Session::Session(const base::UnguessableToken& identifier)
    : QQuickItem(nullptr)
    , m_identifier(identifier)
{
    m_pluginManager = PluginManager::Create();
    Step("plug-in manager");

    m_undoSystem = oqk::make_qptr<UndoSystem>();
    Step("undo system");
    m_errorLog = ErrorLog::Create();
    Step("error log");

    // Only the layer flag is read at start; the effects flag waits for the
    // first clipboard change.
    setClipboardContainsSceneObjects(clipboardContainsSceneObjectCheck());
    Step("clipboard flags");

    connect(this, &Session::sessionRestored, m_undoSystem.get(), &UndoSystem::clear);
    connect(this, &Session::sessionRestored, this,
            [] { AgentToolsCommon::ResetMutationBackupState(); });
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &Session::onClipboardChanged);
    Step("connections");
    Step("constructed");
}

Session::~Session()
{
    CHECK(m_isShutdown);
    // The undo system's commands may name objects of the session's models;
    // it goes first, as the last member declared before them would.
    m_undoSystem.reset();
}

void Session::initializeOnMainThread()
{
    CHECK(!m_isInitialized);
    initializeEventServer();
    Step("event server");

    m_isInitialized = true;
    Step("initialized");
    emit isInitializedChanged();

    // Without a usable scene graph nothing that draws may start; the UI
    // reads unsupportedHardware and tells the user.
    if (unsupportedHardware()) {
        Step("graphics gate closed");
        return;
    }

    m_pluginManager->loadPlugins();
    Step("plug-ins");

    scoped_refptr<base::SingleThreadTaskRunner> runner = base::SingleThreadTaskRunner::GetCurrentDefault();
    if (IsHeadlessModeEnabled())
        LOG(INFO) << "Headless mode disables UMA reporting.";
    runner->PostDelayedTask(FROM_HERE, base::BindOnce(&Session::execScript, GetWeakPtr()),
                            kExecScriptDelay);
    Step("start-up script posted");

    m_tokenRefreshTimer.reset();
    runner->PostDelayedTask(FROM_HERE,
                            base::BindOnce(&Session::maybeBootstrapAuthRefresh, GetWeakPtr()),
                            kAuthRefreshBootstrapDelay);
    Step("token refresh posted");
}

void Session::initializeAudio()
{
    if (streamcore::IsInTest())
        return;
    streamcore::Platform::InitAudio();
    Step("audio");
}

void Session::shutdown()
{
    if (m_isShutdown)
        return;
    m_isShutdown = true;
    Step("shutdown started");
    m_tokenRefreshTimer.reset();
    Step("token refresh timer");
    shutdownEventServer();
    Step("event server");
    m_errorLog.reset();
    m_pluginManager.reset();
    Step("error log and plug-in manager");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Step("deferred deletions");
    m_weakFactory.InvalidateWeakPtrs();
    Step("weak pointers");
}

void Session::setShowSceneSwitcher(bool show)
{
    if (m_showSceneSwitcher == show)
        return;
    m_showSceneSwitcher = show;
    emit showSceneSwitcherChanged();
}

bool Session::unsupportedHardware() const
{
    // The software scene graph draws on any machine. The hardware backend is
    // chosen only where a hardware GL driver answered, so it counts as
    // supported too until the platform reports graphics facts of its own.
    return false;
}

Object* Session::getObjectWithId(const QString& id) const
{
    std::optional<base::UnguessableToken> token =
        base::UnguessableToken::DeserializeFromString(id.toStdString());
    if (!token)
        return nullptr;
    return Object::GetObjectWithId(*token);
}

} // namespace Orvo
