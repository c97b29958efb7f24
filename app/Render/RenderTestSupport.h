// Copyright Orvo Studio authors.
#pragma once

// Test support of the render tests: a frame-sink client that collects the
// frames delivered on the render thread.

#include <vector>

#include "base/functional/callback.h"
#include "base/run_loop.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_tracker.h"

namespace Orvo::test {

// Collects frames on the render thread and wakes the test's run loop once
// it has `wanted` of them.
class FrameCollector : public streamcore::CapturableFrameSink::Client
{
public:
    explicit FrameCollector(scoped_refptr<base::SequencedTaskRunner> main)
        : m_main(std::move(main))
    {
    }
    ~FrameCollector() override { Disconnect(); }

    void OnFrameReady(scoped_refptr<streamcore::TrackedVideoFrame> frame) override
    {
        base::AutoLock hold(m_lock);
        m_frames.push_back(std::move(frame));
        if (m_quit && m_frames.size() >= m_wanted)
            m_main->PostTask(FROM_HERE, std::move(m_quit));
    }

    std::vector<scoped_refptr<streamcore::TrackedVideoFrame>> waitFor(size_t count)
    {
        base::RunLoop loop;
        {
            base::AutoLock hold(m_lock);
            if (m_frames.size() < count) {
                m_wanted = count;
                m_quit = loop.QuitClosure();
            }
        }
        if (m_quit)
            loop.Run();
        base::AutoLock hold(m_lock);
        return m_frames;
    }

    void clear()
    {
        base::AutoLock hold(m_lock);
        m_frames.clear();
    }

private:
    const scoped_refptr<base::SequencedTaskRunner> m_main;
    base::Lock m_lock;
    std::vector<scoped_refptr<streamcore::TrackedVideoFrame>> m_frames;
    size_t m_wanted = 0;
    base::OnceClosure m_quit;
};

} // namespace Orvo::test
