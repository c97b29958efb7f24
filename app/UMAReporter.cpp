// Copyright Orvo Studio authors.
#include "UMAReporter.h"

#include <utility>

#include "LogUtils.h"
#include "TaskRunnerEventDispatcher.h"
#include "UserActions.h"
#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/message_loop/message_pump_type.h"
#include "base/threading/thread.h"
#include "streamcore/platform.h"

namespace Orvo {
namespace {

// The worker's thread: Qt objects made on it (the network access manager and
// its replies) get their events through its task runner.
class UMAWorkerThread : public base::Thread
{
public:
    UMAWorkerThread()
        : base::Thread("UMAWorkerThread")
    {
    }
    ~UMAWorkerThread() override { Stop(); }

protected:
    void Init() override { TaskRunnerEventDispatcher::AttachToCurrentThread(); }
    void CleanUp() override { TaskRunnerEventDispatcher::DetachFromCurrentThread(); }
};

// Made on first use and never deleted: a stopped thread is started again by
// a later start().
UMAWorkerThread& WorkerThread()
{
    static base::NoDestructor<UMAWorkerThread> thread;
    return *thread;
}

bool IsActive() { return !streamcore::IsInTest(); }

} // namespace

// static
UMAReporter* UMAReporter::GetInstance()
{
    static base::NoDestructor<UMAReporter> instance;
    return instance.get();
}

UMAReporter::UMAReporter()
{
    SetUsageRecordReceiver({
        base::BindRepeating(&UMAReporter::pushAction),
        base::BindRepeating(&UMAReporter::pushInteraction),
        base::BindRepeating(&UMAReporter::pushEvent),
    });
}

UMAReporter::~UMAReporter() = default;

// static
void UMAReporter::pushAction(int id)
{
    if (!IsActive())
        return;
    UMAReporter* reporter = GetInstance();
    if (reporter->m_worker)
        reporter->m_worker.AsyncCall(&UMAWorker::pushAction).WithArgs(id);
}

// static
void UMAReporter::pushInteraction(QJsonObject record)
{
    if (!IsActive())
        return;
    UMAReporter* reporter = GetInstance();
    if (reporter->m_worker)
        reporter->m_worker.AsyncCall(&UMAWorker::pushInteraction).WithArgs(std::move(record));
    else
        reporter->m_pendingInteractions.append(std::move(record));
}

// static
void UMAReporter::pushEvent(QString name, QJsonObject details)
{
    if (!IsActive())
        return;
    UMAReporter* reporter = GetInstance();
    if (reporter->m_worker)
        reporter->m_worker.AsyncCall(&UMAWorker::pushEvent).WithArgs(std::move(name), std::move(details));
}

void UMAReporter::start(
    scoped_refptr<streamcore::UserDataService> userDataService, bool isFirstRun, QString prefsId)
{
    if (!IsActive() || m_worker)
        return;
    UMAWorkerThread& thread = WorkerThread();
    if (!thread.IsRunning()) {
        // Background priority; StartWithOptions returns once the thread runs.
        // An IO pump: the dispatcher watches the network sockets on it.
        base::Thread::Options options(base::MessagePumpType::IO, 0);
        options.thread_type = base::ThreadType::kBackground;
        CHECK(thread.StartWithOptions(std::move(options)));
    }
    const base::CommandLine& commandLine = *base::CommandLine::ForCurrentProcess();
    UMAWorker::Config config {
        QUrl(QString::fromStdString(commandLine.GetSwitchValueASCII(kCollectorUrlSwitch))),
        std::move(prefsId),
        GetFullVersionString(),
        std::move(userDataService),
    };
    m_worker = base::SequenceBound<UMAWorker>(thread.task_runner(), std::move(config));

    if (isFirstRun) {
        QString timestamp;
        if (!m_pendingInteractions.isEmpty())
            timestamp = m_pendingInteractions.first().value(QStringLiteral("timestamp")).toString();
        if (timestamp.isEmpty())
            timestamp = GetTimestamp();
        m_worker.AsyncCall(&UMAWorker::pushInteraction)
            .WithArgs(QJsonObject {
                { QStringLiteral("name"), QStringLiteral("appInstalled") },
                { QStringLiteral("timestamp"), timestamp },
            });
        m_worker.AsyncCall(&UMAWorker::pushAction).WithArgs(static_cast<int>(ActionID::AppInstalled));
    }
    for (QJsonObject& record : m_pendingInteractions)
        m_worker.AsyncCall(&UMAWorker::pushInteraction).WithArgs(std::move(record));
    m_pendingInteractions.clear();
    m_worker.AsyncCall(&UMAWorker::pushAction).WithArgs(static_cast<int>(ActionID::AppStarted));
}

void UMAReporter::shutdown()
{
    m_worker.Reset();
    // Runs the tasks already queued (the worker's destruction last), then
    // joins. A thread that never started is left alone.
    WorkerThread().Stop();
}

} // namespace Orvo
