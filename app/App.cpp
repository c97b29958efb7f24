// Copyright Orvo Studio authors.
#include "App.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>

#include "Backend/NvidiaEffectsRuntimeController.h"
#include "GuiApplication.h"
#include "MainWindowMonitor.h"
#include "QmlEngine.h"
#include "Session.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/logging.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace {

App* g_instance = nullptr;
// Written once, on the main thread; read by code that runs while the
// process ends (encoders consult it in their destructors).
bool g_isShuttingDown = false;

} // namespace

App::App(GuiApplication* application)
{
    CHECK(!g_instance) << "one application object at a time";
    g_instance = this;
    m_effectsRuntimeController = std::make_unique<NvidiaEffectsRuntimeController>();
    // A missing icon resource leaves the icon empty.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Orvo/Theme/images/orvo_icon.png")));
    QObject::connect(
        application, &QCoreApplication::aboutToQuit, application,
        [weakThis = GetWeakPtr()] {
            RecordAction(ActionID::AppShutdown);
            CHECK(weakThis) << "the application object is gone before Qt quits";
            weakThis->shutdown();
        },
        Qt::DirectConnection);
    m_qmlEngine = QmlEngine::Create();
    Session::Create(m_qmlEngine.get());
    // The session knows nothing of the application object: links the system
    // opens reach it from here.
    QObject::connect(application, &GuiApplication::orvoUrlOpenRequested, &Session::Get(),
        &Session::orvoUrlOpenRequested);
}

App::~App()
{
    shutdown();
    g_instance = nullptr;
    m_weakFactory.InvalidateWeakPtrs();
}

// static
App* App::Get()
{
    CHECK(g_instance) << "no application object";
    return g_instance;
}

// static
bool App::hasInstance() { return g_instance != nullptr; }

// static
bool App::IsShuttingDown() { return g_isShuttingDown; }

QmlEngine* App::qmlEngine() const
{
    CHECK(m_qmlEngine) << "no QML engine";
    return m_qmlEngine.get();
}

void App::takeOwnershipOfRootWindow(QQuickWindow* window)
{
    CHECK(window);
    // Handing over the window we already own must not delete it.
    if (window == m_rootWindow.get())
        return;
    m_rootWindow.reset(window);
    // Qt then keeps them while the window is hidden, so showing it again
    // does not rebuild the scene.
    window->setPersistentSceneGraph(true);
    window->setPersistentGraphics(true);
    new MainWindowMonitor(window);
}

void App::onRunLoopStarted()
{
    VLOG(1) << "Main window ready";
    Session::Get().initializeOnMainThread();
    Session::Get().initializeAudio();
    if (!streamcore::IsInTest())
        m_effectsRuntimeController->start();
}

// static
void App::initializeForTesting()
{
    streamcore::Platform::InitAudio();
    Session::Get().initializeOnMainThread();
}

// static
void App::flushDeferredDeleteForTesting()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void App::shutdown()
{
    if (m_shutdownStarted)
        return;
    m_shutdownStarted = true;
    m_isShuttingDown = true;
    g_isShuttingDown = true;

    if (QQuickWindow* window = m_rootWindow.release()) {
        VLOG(1) << "Shutdown: root window";
        window->destroy();
        delete window;
    }
    VLOG(1) << "Shutdown: QML engine";
    m_qmlEngine.reset();
    m_effectsRuntimeController.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LOG(INFO) << "Shutdown orvo session";
    if (Session::HasInstance())
        Session::Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Orvo
