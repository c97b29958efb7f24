// Copyright Orvo Studio authors.
#pragma once

// The main thread's event dispatcher: a TaskRunnerEventDispatcher that, each
// time it delivers Qt's posted events, also lets the window system's events
// through. On Linux the platform integration (xcb, offscreen) reads those
// events in its own dispatcher, so this one owns the platform's dispatcher and
// runs it without waiting whenever it delivers and whenever the thread is
// about to sleep (the xcb connection sends its requests only then); the
// platform wakes this dispatcher (the application's) when events arrive, and
// this one passes the wake-up on to the platform's.
//
// While an ScopedAllowNativeNestedLoop lives, a native loop delivers the
// events itself: this dispatcher then neither posts deliveries nor lets
// window-system events through.
//
// Threading: main thread only; wakeUp() from any thread.
// Ownership: parented to the QCoreApplication, which deletes it; owns the
// platform's dispatcher.

#include <atomic>
#include <memory>

#include "TaskRunnerEventDispatcher.h"

namespace Orvo {

class GuiTaskRunnerEventDispatcher : public TaskRunnerEventDispatcher
{
    Q_OBJECT

public:
    // Creates the dispatcher, makes it the main thread's and Qt's
    // application-wide dispatcher and parents it to the application object
    // when there is one. Called while Qt creates the GUI application, once
    // the platform integration exists.
    static GuiTaskRunnerEventDispatcher* CreateAndAttachToMainThread();
    // The application's dispatcher when it is one of these, else null.
    static GuiTaskRunnerEventDispatcher* Get();

    ~GuiTaskRunnerEventDispatcher() override;

    void wakeUp() override;
    bool sendPostedEvents() override;
    void startingUp() override;
    void closingDown() override;

    bool isInNativeNestedLoop() const { return m_nativeNestedLoop.load(); }
    void setInNativeNestedLoop(bool inNativeNestedLoop)
    {
        m_nativeNestedLoop.store(inNativeNestedLoop);
    }

protected:
    void beforeWait() override;

private:
    explicit GuiTaskRunnerEventDispatcher(QObject* parent);
    // Lets the platform's dispatcher read and send what the window system
    // queued, and send what was asked of it, without waiting.
    void runPlatformDispatcher();

    // Read by wakeUp() on any thread.
    std::atomic<bool> m_nativeNestedLoop { false };
    // The window system's own dispatcher; null without a platform integration.
    std::unique_ptr<QAbstractEventDispatcher> m_platformDispatcher;
};

} // namespace Orvo
