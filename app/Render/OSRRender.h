// Copyright Orvo Studio authors.
#pragma once

// The offscreen renderer of the program output: renders both canvases at a
// fixed interval into its capturable frame sink.
//
// It keeps its task runner, whether it was started, its render interval and
// whether its shutdown has begun; it renders nothing yet.
//
// Guarantees: the shutdown oracle answers true from beginShutdown() on, on
// any thread, also after the renderer is gone.
//
// Threading: Create(), start(), setRenderInterval() and beginShutdown() on
// the main thread; the oracle on any thread.
// Ownership: reference-counted; the session holds the main reference.

#include <atomic>
#include <memory>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"

namespace Orvo {

class OSRRender : public base::RefCountedThreadSafe<OSRRender>
{
public:
    // Tells whether the renderer is shutting down.
    using ShutdownOracle = base::RepeatingCallback<bool()>;

    // `taskRunner` is the render thread's, or null when it has none.
    static scoped_refptr<OSRRender> Create(scoped_refptr<base::SingleThreadTaskRunner> taskRunner);

    OSRRender(const OSRRender&) = delete;
    OSRRender& operator=(const OSRRender&) = delete;

    void start(base::TimeDelta interval);
    void setRenderInterval(base::TimeDelta interval);
    void beginShutdown();
    ShutdownOracle shutdownOracle() const;

    bool isStarted() const { return m_started; }
    base::TimeDelta renderInterval() const { return m_interval; }
    bool isShuttingDown() const { return m_shuttingDown->load(); }

private:
    friend class base::RefCountedThreadSafe<OSRRender>;

    explicit OSRRender(scoped_refptr<base::SingleThreadTaskRunner> taskRunner);
    ~OSRRender();

    const scoped_refptr<base::SingleThreadTaskRunner> m_taskRunner;
    // Shared with the oracles, which may outlive the renderer.
    const std::shared_ptr<std::atomic<bool>> m_shuttingDown;
    bool m_started = false;
    base::TimeDelta m_interval;
};

} // namespace Orvo
