// Copyright Orvo Studio authors.
#pragma once

// The process's usage reporter: receives the usage records (actions,
// interactions, metrics events) and hands them to its worker on the
// "UMAWorkerThread", which posts usage payloads and batches metrics events
// (see UMAWorker).
//
// Guarantees:
// - Interactions recorded before start() are kept and arrive after the
//   first-run records and before the AppStarted action; actions and events
//   recorded before start() or after shutdown() are dropped.
// - In test mode (streamcore::IsInTest()) every entry does nothing and no
//   thread is made.
// - No collector address is built in: payloads go to --uma-collector-url
//   only; without it nothing leaves the machine.
// - Nothing here ever blocks the main thread on the worker thread.
//
// Threading: main thread only; the worker lives on its own thread.
// Ownership: one instance per process, made on first use and never deleted;
// the worker thread is made on first start and stopped by shutdown().

#include <memory>

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "UMAWorker.h"
#include "base/memory/scoped_refptr.h"
#include "base/no_destructor.h"
#include "base/threading/sequence_bound.h"
#include "streamcore/user_data_service.h"

namespace base {
class Thread;
}

namespace Orvo {

class UMAReporter
{
public:
    static constexpr char kCollectorUrlSwitch[] = "uma-collector-url";

    // Makes the reporter (once) and makes it the receiver of every usage
    // record.
    static UMAReporter* GetInstance();

    UMAReporter(const UMAReporter&) = delete;
    UMAReporter& operator=(const UMAReporter&) = delete;

    static void pushAction(int id);
    static void pushInteraction(QJsonObject record);
    static void pushEvent(QString name, QJsonObject details);

    // Starts the worker once; `prefsId` is the preferences' "uuid".
    void start(scoped_refptr<streamcore::UserDataService> userDataService, bool isFirstRun,
        QString prefsId = QString());
    // Destroys the worker after the tasks already posted to it and stops its
    // thread.
    void shutdown();

    bool isStarted() const { return static_cast<bool>(m_worker); }
    // The worker, for tests that read its state on its thread.
    base::SequenceBound<UMAWorker>& workerForTesting() { return m_worker; }

private:
    friend class base::NoDestructor<UMAReporter>;
    UMAReporter();
    ~UMAReporter();

    QList<QJsonObject> m_pendingInteractions;
    base::SequenceBound<UMAWorker> m_worker;
};

} // namespace Orvo
