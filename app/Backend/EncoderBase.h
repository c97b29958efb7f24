// Copyright Orvo Studio authors.
#pragma once

// One running shared encoder: its own thread ("AudioEncoder(3) thread " or
// "VideoEncoder(3) thread "), the kind's frame sink bound to that thread, and
// the state machine stopped -> starting -> started -> stopping -> stopped,
// with error reachable from starting, started and stopping.
//
// Guarantees:
// - Start() and Stop() never block; outcomes arrive later on the caller's
//   thread, through callbacks that are dropped once this object is gone.
// - Stop(done) sets the shutdown flag first (the sink hands on no more
//   packets), then flushes and finalises the sink, destroys it and joins the
//   thread before `done` runs. A Stop() while starting waits for the start
//   to end; when the start ends in an error instead, the stop is carried out
//   then, so a failed start never leaves its thread behind.
// - Option changes on a running sink are coalesced: at most one
//   OnReconfigureEncoder() per 500 ms, with the latest options.
//
// Threading: created, used and destroyed on the main thread; the sink is
// constructed, called and destroyed only on the encoder thread.
// Ownership: owned by its controller's entry while active, then by its own
// stop callback until the stop completes. It may be destroyed only stopped
// or stopping.

#include <optional>
#include <string>

#include <QtCore/QString>

#include "Backend/EncoderConsumer.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/synchronization/atomic_flag.h"
#include "base/task/bind_post_task.h"
#include "base/threading/sequence_bound.h"
#include "base/threading/thread.h"
#include "base/timer/timer.h"

namespace Orvo {

namespace StateGuard {
enum class State {
    kStopped = 0,
    kStarting = 1,
    kStarted = 2,
    kStopping = 3,
    kError = 4,
};
} // namespace StateGuard

// How an encoder words its stored error.
struct EncoderErrorDescription {
    QString message;
    bool serious = false;
};

class EncoderBaseInterface
{
public:
    virtual ~EncoderBaseInterface() = default;
    virtual EncoderId Id() const = 0;
    virtual bool IsAudioEncoder() const = 0;
    virtual void TriggerSyntheticError() = 0;
};

template <typename Sink, typename Options>
class EncoderBase : public EncoderBaseInterface
{
public:
    using ShutdownFlag = scoped_refptr<base::RefCountedData<base::AtomicFlag>>;
    using SinkError = typename Sink::EncoderError;

    static constexpr base::TimeDelta kReconfigureDelay = base::Milliseconds(500);

    EncoderBase(EncoderId id, Options options, base::RepeatingClosure onStateChanged)
        : m_id(id)
        , m_initialOptions(options)
        , m_currentOptions(std::move(options))
        , m_onStateChanged(std::move(onStateChanged))
    {
    }

    ~EncoderBase() override
    {
        CHECK(m_state == StateGuard::State::kStopped || m_state == StateGuard::State::kStopping)
            << "Actual state is: " << static_cast<int>(m_state);
    }

    EncoderId Id() const override { return m_id; }
    StateGuard::State state() const { return m_state; }
    const Options& InitialOptions() const { return m_initialOptions; }
    const Options& CurrentOptions() const { return m_currentOptions; }
    const std::optional<SinkError>& Error() const { return m_error; }
    virtual EncoderErrorDescription ErrorMessage() const = 0;

    void Start()
    {
        CHECK(m_state == StateGuard::State::kStopped)
            << "Actual state is: " << static_cast<int>(m_state);
        CHECK(m_encoder.is_null() && !m_encoderThread);
        SetState(StateGuard::State::kStarting);
        const std::string name = std::string(IsAudioEncoder() ? "Audio" : "Video") + "Encoder("
            + std::to_string(m_id) + ") thread ";
        m_encoderThread = std::make_unique<base::Thread>(name);
        base::Thread::Options options;
        // The level just below real-time audio that this kit offers.
        options.thread_type = base::ThreadType::kDisplayCritical;
        CHECK(m_encoderThread->StartWithOptions(std::move(options)));
        m_encodingTaskRunner = m_encoderThread->task_runner();
        CHECK(m_encodingTaskRunner)
            << "base::Thread should have a task runner even if it has not finished starting yet.";
        m_shutdownFlag = base::MakeRefCounted<base::RefCountedData<base::AtomicFlag>>();
        m_encoder = base::SequenceBound<Sink>(
            m_encodingTaskRunner, CreateEncoderFrameSinkOptions(m_shutdownFlag));
        m_encoder.AsyncCall(&Sink::Initialize).WithArgs(m_encodingTaskRunner);
    }

    void Stop(base::OnceClosure done)
    {
        if (m_shutdownFlag)
            m_shutdownFlag->data.Set();
        if (m_state == StateGuard::State::kStarting) {
            m_stopRequested = true;
            m_pendingStop = std::move(done);
            return;
        }
        CHECK(!m_encoder.is_null());
        if (m_state != StateGuard::State::kStopping)
            SetState(StateGuard::State::kStopping);
        m_encoder.AsyncCall(&Sink::FlushAndFinalize)
            .WithArgs(base::BindPostTaskToCurrentDefault(
                base::BindOnce(&EncoderBase::OnEncoderFlushedAndFinalized,
                    m_weakFactory.GetWeakPtr(), std::move(done))));
    }

    void ReconfigureEncoder(Options options)
    {
        m_currentOptions = std::move(options);
        if (m_encoder.is_null() || m_reconfigureTimer.IsRunning())
            return;
        m_reconfigureTimer.Start(FROM_HERE, kReconfigureDelay,
            base::BindOnce(&EncoderBase::OnReconfigureEncoder, m_weakFactory.GetWeakPtr()));
    }

    void TriggerSyntheticError() override
    {
        if (!m_encoder.is_null())
            m_encoder.AsyncCall(&Sink::TriggerSyntheticError);
    }

protected:
    virtual typename Sink::Options CreateEncoderFrameSinkOptions(ShutdownFlag flag) = 0;
    virtual void OnReconfigureEncoder() = 0;

    // For the kind's sink options: run on the encoder thread, they post back
    // here and are dropped once this object is gone.
    base::OnceClosure BindOnInitialized()
    {
        return base::BindPostTaskToCurrentDefault(
            base::BindOnce(&EncoderBase::onEncoderInitialized, m_weakFactory.GetWeakPtr()));
    }
    base::OnceCallback<void(SinkError)> BindOnError()
    {
        return base::BindPostTaskToCurrentDefault(
            base::BindOnce(&EncoderBase::onEncoderError, m_weakFactory.GetWeakPtr()));
    }

    base::SequenceBound<Sink>& encoder() { return m_encoder; }
    const ShutdownFlag& shutdownFlag() const { return m_shutdownFlag; }

private:
    void SetState(StateGuard::State state)
    {
        m_state = state;
        m_onStateChanged.Run();
    }

    void onEncoderInitialized()
    {
        CHECK(m_state == StateGuard::State::kStarting)
            << "Actual state is: " << static_cast<int>(m_state);
        SetState(StateGuard::State::kStarted);
        if (m_stopRequested) {
            m_stopRequested = false;
            Stop(std::move(m_pendingStop));
        }
    }

    void onEncoderError(SinkError error)
    {
        m_error = error;
        if (m_state != StateGuard::State::kError)
            SetState(StateGuard::State::kError);
        // A stop that waited for the start: the start has ended, so carry it
        // out now rather than leave the thread and this object behind.
        if (m_stopRequested) {
            m_stopRequested = false;
            Stop(std::move(m_pendingStop));
        }
    }

    void OnEncoderFlushedAndFinalized(base::OnceClosure done)
    {
        CHECK(m_state == StateGuard::State::kStopping || m_state == StateGuard::State::kError)
            << "Actual state is: " << static_cast<int>(m_state);
        SetState(StateGuard::State::kStopped);
        ResetEncoder(std::move(done));
    }

    void ResetEncoder(base::OnceClosure done)
    {
        m_encoder.Reset();
        // Runs what is queued (the sink's destruction), then joins.
        m_encoderThread.reset();
        m_encodingTaskRunner.reset();
        CHECK(done);
        // `done` may own and destroy this object: nothing follows it.
        std::move(done).Run();
    }

    const EncoderId m_id;
    const Options m_initialOptions;
    Options m_currentOptions;
    std::unique_ptr<base::Thread> m_encoderThread;
    scoped_refptr<base::SingleThreadTaskRunner> m_encodingTaskRunner;
    ShutdownFlag m_shutdownFlag;
    base::SequenceBound<Sink> m_encoder;
    bool m_stopRequested = false;
    base::OnceClosure m_pendingStop;
    base::OneShotTimer m_reconfigureTimer;
    StateGuard::State m_state = StateGuard::State::kStopped;
    base::RepeatingClosure m_onStateChanged;
    std::optional<SinkError> m_error;
    base::WeakPtrFactory<EncoderBase> m_weakFactory { this };
};

} // namespace Orvo
