// Copyright Orvo Studio authors.
#pragma once

// The process-wide application object: it owns the root window and the QML
// engine, creates the session, and runs the application's shutdown exactly
// once, as soon as Qt announces that it is about to quit.
//
// Shutdown order: root window, QML engine, camera-effects runtime controller,
// deferred deletions, session, deferred deletions again. The process-wide
// shutting-down flag is set at its first step and never cleared.
//
// Threading: main thread only.
// Ownership: owned by the start-up runner; owns the root window (handed to
// its deleter), the QML engine, the camera-effects runtime controller and the
// session's life. The GUI application must outlive it.

#include <memory>

#include <QtQuick/QQuickWindow>

#include "base/memory/weak_ptr.h"
#include "oqk/qt/scoped_qptr.h"

namespace Orvo {

class GuiApplication;
class NvidiaEffectsRuntimeController;
class QmlEngine;

class App
{
public:
    explicit App(GuiApplication* application);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // The current instance; stops the process when there is none.
    static App* Get();
    static bool hasInstance();
    // From the first step of shutdown() to the end of the process.
    static bool IsShuttingDown();

    // Stops the process when there is no engine.
    QmlEngine* qmlEngine() const;
    QmlEngine* qmlEnginePtr() const { return m_qmlEngine.get(); }
    QQuickWindow* rootWindow() const { return m_rootWindow.get(); }
    bool hasRootWindow() const { return m_rootWindow != nullptr; }

    // Keeps `window` as the root window (a previous one goes to its deleter)
    // with its scene graph and graphics kept while it is hidden.
    void takeOwnershipOfRootWindow(QQuickWindow* window);
    // Called once the root window exists and the event loop runs: runs the
    // session's main-thread and audio initialisation, then starts the
    // camera-effects runtime controller unless the process runs under test.
    void onRunLoopStarted();
    // Root window, QML engine, camera-effects runtime controller, deferred
    // deletions, session, deferred deletions again; once.
    void shutdown();
    bool isShuttingDown() const { return m_isShuttingDown; }

    NvidiaEffectsRuntimeController* effectsRuntimeController() const
    {
        return m_effectsRuntimeController.get();
    }

    // For a process without a main window: starts the audio system (the
    // platform must be early-initialised) and runs the session's main-thread
    // initialisation (an application object must exist).
    static void initializeForTesting();
    // Delivers all pending deferred deletions.
    static void flushDeferredDeleteForTesting();

    base::WeakPtr<App> GetWeakPtr() { return m_weakFactory.GetWeakPtr(); }

private:
    oqk::scoped_qptr<QQuickWindow> m_rootWindow;
    std::unique_ptr<QmlEngine> m_qmlEngine;
    std::unique_ptr<NvidiaEffectsRuntimeController> m_effectsRuntimeController;
    bool m_isShuttingDown = false;
    bool m_shutdownStarted = false;
    base::WeakPtrFactory<App> m_weakFactory { this };
};

} // namespace Orvo
