// Copyright Orvo Studio authors.
#include "Runner.h"

#include <memory>
#include <utility>

#include <QtCore/QLoggingCategory>
#include <QtGui/QColorSpace>
#include <QtGui/QDesktopServices>
#include <QtGui/QFileOpenEvent>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QSurfaceFormat>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickWindow>

#include "App.h"
#include "Backend/BrowserDeviceManager.h"
#include "Backend/WindowManager.h"
#include "GuiApplication.h"
#include "LogUtils.h"
#include "PendingNotifications.h"
#include "QmlEngine.h"
#include "QuickGraphics.h"
#include "RuntimeSwitches.h"
#include "UMAReporter.h"
#include "UserActions.h"
#include "base/at_exit.h"
#include "base/check.h"
#include "base/debug/debugger.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "base/trace_event/trace_event.h"
#include "browser_overlay/cef3/browser_service_runtime.h"
#include "mojo/core/embedder/scoped_ipc_support.h"
#include "oqk/qt/qt_log_handler.h"
#include "oqk/qt/scoped_qptr.h"
#include "sg2/plugin.h"
#include "streamcore/crashpad.h"
#include "streamcore/initialize_skia.h"
#include "streamcore/platform.h"
#include "streamcore/process_singleton.h"
#include "streamcore/quit_signal_watcher.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/trace_manager.h"
#include "streamcore/tracing_metadata.h"
#include "streamcore/user_data_migration.h"
#include "streamcore/vst/vst_scanner_main.h"
#include "tracing/trace_startup.h"

namespace Orvo::Shell {

namespace {

constexpr int kWaitForDebuggerSeconds = 15;
constexpr char kMainComponentUrl[] = "qrc:/Orvo/Shell/Main.qml";
constexpr char kMainWindowName[] = "OrvoMainWindow";
constexpr char kApplicationFont[] = ":/Orvo/Theme/fonts/Inter-Variable.ttf";
constexpr int kApplicationFontPixelSize = 12;
// Qt 6.4 draws every weight of a variable font alike, so the static Inter
// instances are registered after the variable file: a bold or demi-bold style
// then finds a face of its own weight. If the theme's font files change, change
// app/Theme/CMakeLists.txt too.
constexpr const char* kStaticInterFonts[] = {
    ":/Orvo/Theme/fonts/static/Inter-Regular.otf",
    ":/Orvo/Theme/fonts/static/Inter-Italic.otf",
    ":/Orvo/Theme/fonts/static/Inter-Medium.otf",
    ":/Orvo/Theme/fonts/static/Inter-SemiBold.otf",
    ":/Orvo/Theme/fonts/static/Inter-Bold.otf",
    ":/Orvo/Theme/fonts/static/Inter-BoldItalic.otf",
};
// The console styles ask for the macOS monospaced family.
constexpr char kConsoleFamily[] = "Menlo";
constexpr char kConsoleSubstitute[] = "DejaVu Sans Mono";
// Every level of these two categories: binding removals and component
// errors are the first thing to look at when QML misbehaves.
constexpr char kQtLoggingRules[] = "qt.qml.binding.removal*=true\nqt.qml.qmlcomponent*=true\n";

// The shutdown steps show in the log (verbose level 1), in their order.
void LogShutdownStep(const char* step) { VLOG(1) << "Shutdown: " << step; }

// Whether a trace of the start-up records (--trace-startup-file); it ends
// when the main window is ready.
bool g_startupTracing = false;
// The async slice from posting the main window's creation to its end.
constexpr int kMainWindowLoadTraceId = 1;

void MaybeBeginStartupTracing(const base::CommandLine& commandLine)
{
    if (!commandLine.HasSwitch(streamcore::switches::kTraceStartupFile))
        return;
    const base::FilePath path
        = commandLine.GetSwitchValuePath(streamcore::switches::kTraceStartupFile);
    if (path.empty()) {
        LOG(ERROR) << "--trace-startup-file names no file: the start-up is not traced";
        return;
    }
    // The tracing service starts on tasks that run only once the event loop
    // does: the trace log records from here until the session takes over.
    tracing::EnableStartupTracing(
        base::trace_event::TraceConfig(streamcore::TraceManager::kCategoryFilter, ""));
    streamcore::TraceManager* traceManager = streamcore::Platform::Current()->GetTraceManager();
    traceManager->SetTracePath(path);
    traceManager->BeginTracing(base::BindRepeating(
        [](bool recording) { VLOG(1) << "Start-up trace " << (recording ? "recording" : "ended"); }));
    g_startupTracing = true;
}

void MaybeEndStartupTracing()
{
    if (!g_startupTracing)
        return;
    g_startupTracing = false;
    streamcore::Platform::Current()->GetTraceManager()->EndTracing();
}

} // namespace

bool NotificationCallback(const base::CommandLine& command_line, const base::FilePath&)
{
    if (App::IsShuttingDown())
        return false;
    if (App::hasInstance() && App::Get()->hasRootWindow()) {
        QQuickWindow* window = App::Get()->rootWindow();
        const QWindow::Visibility visibility = window->visibility();
        if (visibility == QWindow::Hidden || visibility == QWindow::Minimized) {
            if (window->windowStates() & Qt::WindowMaximized)
                window->showMaximized();
            else
                window->showNormal();
        }
        window->raise();
        window->requestActivate();
        VLOG(1) << "A later launch brought the main window forward";
        // Links of a later launch reach the application as the system's own
        // link openings do.
        for (const std::string& argument : command_line.GetArgs()) {
            const QUrl url(QString::fromStdString(argument));
            if (IsSupportedCustomScheme(url))
                QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(url));
        }
        return true;
    }
    PendingNotifications::Get().Add(command_line);
    return true;
}

void LoadMainQmlComponent(base::WeakPtr<App> app)
{
    if (!app)
        return;
    // The redirection-surface switch around the main window's creation is
    // left out: no platform plug-in here reads it, and the environment may
    // not change once threads run (their getenv calls race setenv).
    QQuickWindow* window = nullptr;
    {
        TRACE_EVENT0("startup", "LoadMainQmlComponent");
        // Qt 6.4 cannot load a component by module and type name; the module
        // Orvo.Shell keeps Main at this resource path.
        QQmlComponent component(app->qmlEngine(), QUrl(QString::fromLatin1(kMainComponentUrl)));
        CHECK(base::SequencedTaskRunner::HasCurrentDefault());

        const base::TimeTicks start = base::TimeTicks::Now();
        QObject* root = component.create();
        base::UmaHistogramCustomTimes("Orvo.Shell.TimeToCreateMainComponentMs",
            base::TimeTicks::Now() - start, base::Milliseconds(1), base::Seconds(10), 50);

        CHECK(!component.isError()) << component.errorString().toStdString();
        CHECK(root);
        window = qobject_cast<QQuickWindow*>(root);
        CHECK(window) << "the main component's root is a " << root->metaObject()->className()
                      << ", not a window";
        oqk::internal::check_not_parented(window, FROM_HERE);
        CHECK(window->incubationController());

        app->qmlEngine()->setIncubationController(window->incubationController());
        QJSEngine::setObjectOwnership(window, QJSEngine::CppOwnership);
        app->takeOwnershipOfRootWindow(window);
        RestoreWindowState(window, QString::fromLatin1(kMainWindowName), WindowDefault::kMaximized);
    }
    app->onRunLoopStarted();
    TRACE_EVENT_NESTABLE_ASYNC_END0(
        "startup", "MainWindowLoad", TRACE_ID_LOCAL(kMainWindowLoadTraceId));

    // The window exists now: each launch that waited brings it forward.
    for (const base::CommandLine& command_line : PendingNotifications::Get().TakeAll())
        NotificationCallback(command_line, base::FilePath());
    MaybeEndStartupTracing();
}

int Runner(int argc, char** argv)
{
    // The macOS steps before this (autorelease pool, App Nap, the
    // application class) have no counterpart on Linux.
    TRACE_EVENT_INSTANT0("startup", "OrvoMain", TRACE_EVENT_SCOPE_THREAD);
    auto atExitManager = std::make_unique<base::AtExitManager>();
    base::CommandLine::Init(argc, argv);
    const base::CommandLine& commandLine = *base::CommandLine::ForCurrentProcess();

    if (commandLine.HasSwitch(streamcore::switches::kWaitForDebugger))
        base::debug::WaitForDebugger(kWaitForDebuggerSeconds, false);

    // The plug-in scanner child: nothing of the application starts here, not
    // even its data directory.
    if (commandLine.GetSwitchValueASCII(streamcore::switches::kProcessType)
        == streamcore::switches::kVstScanProcess) {
        const int result = streamcore::vst::RunVstScanner();
        atExitManager.reset();
        return result;
    }

    oqk::InitQtLogHandler();
    // Every change of the environment happens here, before the first thread
    // starts: setenv while other threads call getenv (libcurl, OpenSSL,
    // glibc's own) can crash them.
    if (IsHeadlessModeEnabled())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    qputenv("QSG_INFO", "1");
    auto surfaceFormat = std::make_unique<QSurfaceFormat>(QSurfaceFormat::defaultFormat());
    surfaceFormat->setColorSpace(QColorSpace::SRgb);
    QSurfaceFormat::setDefaultFormat(*surfaceFormat);

    auto platform = std::make_unique<streamcore::Platform>();
    streamcore::Platform::EarlyInit(platform.get());
    base::ScopedClosureRunner crashReporting = streamcore::crashpad::Initialize(
        /*is_production=*/true, GetFullVersionString().toStdString());
    streamcore::SetTracingProductVersion(GetFullVersionString().toStdString());
    streamcore::InitializeSkia();
    streamcore::Platform::InitThreads();
    auto ipcSupport = std::make_unique<mojo::core::ScopedIPCSupport>(
        platform->GetIOTaskRunner(), mojo::core::ScopedIPCSupport::ShutdownPolicy::CLEAN);

    auto singleton = std::make_unique<streamcore::ProcessSingleton>(
        streamcore::Platform::GetDataPath(), base::BindRepeating(&NotificationCallback));
    if (singleton->NotifyOtherProcessOrCreate()
        != streamcore::ProcessSingleton::NotifyResult::kNone) {
        // Another instance took this launch (or the guard could not be
        // claimed, which the singleton logged): nothing more starts here.
        singleton.reset();
        ipcSupport.reset();
        crashReporting.RunAndReset();
        platform.reset();
        surfaceFormat.reset();
        atExitManager.reset();
        return 0;
    }
    // This process holds the data directory now: its logs are ours to rotate.
    streamcore::Platform::InitLogFiles();
    // A logout, `kill` or Ctrl+C quits as closing the window does: outputs
    // stop, files are finished and the session is saved. The quit runs as a
    // task, so a signal during start-up waits for the run loop.
    auto quitSignals = std::make_unique<streamcore::QuitSignalWatcher>(
        platform->GetIOTaskRunner(), base::BindOnce([] { QCoreApplication::quit(); }));

    // The usage reporter receives records from here on: the migration's
    // interaction below waits in it until the session starts it.
    UMAReporter::GetInstance();
    const streamcore::UserDataMigrationResult migration
        = streamcore::Platform::MigrateUserDataToDocuments();
    auto migrationInteraction = std::make_unique<std::pair<QString, QJsonObject>>(
        MakeUserDataMigrationInteraction(migration));
    RecordInteraction(migrationInteraction->first, migrationInteraction->second);

    LOG(INFO) << GetStartupInfoBlock().toStdString();
    LOG(INFO) << "Version Info: " << GetVersionInfoAsJsonString().toStdString();

    streamcore::Platform::MaybeInitUpdater();
    streamcore::Platform::InitTracing();
    MaybeBeginStartupTracing(commandLine);
    singleton->StartWatching();

    QLoggingCategory::setFilterRules(QString::fromLatin1(kQtLoggingRules));
    // Qt's own QT_QUICK_BACKEND, when set, chooses one of Qt's adaptations
    // instead, so that our windows can be compared with Qt's drawing.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        sg2::InitPlugin(IsSkiaSoftwareRenderingEnabled() ? sg2::SoftwareRenderer::kSkia
                                                         : sg2::SoftwareRenderer::kSg2);
    }
    InitQRhiProvider();
    InitQtQuickGraphics();

    auto application = std::make_unique<GuiApplication>(argc, argv);
    for (const char* scheme : { "orvo", "qelm" }) {
        QDesktopServices::setUrlHandler(
            QString::fromLatin1(scheme), application.get(), "orvoUrlOpenRequested");
    }

    QStringList fontFamilies = QFontDatabase::applicationFontFamilies(
        QFontDatabase::addApplicationFont(QString::fromLatin1(kApplicationFont)));
    if (!fontFamilies.isEmpty()) {
        QFont font(fontFamilies.first());
        font.setPixelSize(kApplicationFontPixelSize);
        QGuiApplication::setFont(font);
        for (const char* path : kStaticInterFonts) {
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(path)) < 0)
                LOG(WARNING) << "The font " << path << " could not be registered.";
        }
    }
    QFont::insertSubstitution(
        QString::fromLatin1(kConsoleFamily), QString::fromLatin1(kConsoleSubstitute));

    auto app = std::make_unique<App>(application.get());

    TRACE_EVENT_NESTABLE_ASYNC_BEGIN0(
        "startup", "MainWindowLoad", TRACE_ID_LOCAL(kMainWindowLoadTraceId));
    base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce(&LoadMainQmlComponent, app->GetWeakPtr()));
    const int result = GuiApplication::exec();

    // The application object's own shutdown already ran on aboutToQuit.
    BrowserDeviceManager::Get()->Shutdown();
    browser_overlay::BrowserServiceRuntime::Get()->Shutdown();
    LogShutdownStep("application object");
    app.reset();
    LogShutdownStep("GUI application");
    fontFamilies.clear();
    for (const char* scheme : { "orvo", "qelm" })
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    application.reset();
    LogShutdownStep("process singleton");
    singleton->Cleanup();
    singleton.reset();
    // Its pipe is watched on the IO thread, which stops next.
    quitSignals.reset();
    LogShutdownStep("IO thread");
    streamcore::Platform::StopIOThread();
    LogShutdownStep("platform");
    streamcore::Platform::Current()->Shutdown();
    migrationInteraction.reset();
    LogShutdownStep("IPC support");
    ipcSupport.reset();
    LogShutdownStep("crash reporting");
    crashReporting.RunAndReset();
    platform.reset();
    surfaceFormat.reset();
    LogShutdownStep("at-exit handlers");
    atExitManager.reset();
    return result;
}

} // namespace Orvo::Shell
