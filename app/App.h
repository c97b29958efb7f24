// Copyright Orvo Studio authors.
#pragma once

// The process-wide application object: it owns the root window and the QML
// engine, creates the session, and runs the application's shutdown exactly
// once, as soon as Qt announces that it is about to quit.
//
// Least form: the engine, the session, the root window and the shutdown
// order. The camera-effects runtime controller, the main-window monitor and
// the session's main-thread and audio initialisation come with the
// application object's own work.
//
// Threading: main thread only.
// Ownership: owned by the start-up runner; owns the root window (handed to
// its deleter), the QML engine and the session's life.

#include <memory>

#include <QtQuick/QQuickWindow>

#include "base/memory/weak_ptr.h"
#include "oqk/qt/scoped_qptr.h"

namespace Orvo {

class GuiApplication;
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
    // Called once the root window exists and the event loop runs.
    void onRunLoopStarted();
    // Root window, QML engine, deferred deletions, session, deferred
    // deletions again; once.
    void shutdown();
    bool isShuttingDown() const { return m_isShuttingDown; }

    base::WeakPtr<App> GetWeakPtr() { return m_weakFactory.GetWeakPtr(); }

private:
    oqk::scoped_qptr<QQuickWindow> m_rootWindow;
    std::unique_ptr<QmlEngine> m_qmlEngine;
    bool m_isShuttingDown = false;
    bool m_shutdownStarted = false;
    base::WeakPtrFactory<App> m_weakFactory { this };
};

} // namespace Orvo
