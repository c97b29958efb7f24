// Copyright Orvo Studio authors.
#pragma once

// The usage reporter's worker: keeps the actions and interactions recorded
// since the previous payload, posts the usage payload to the usage
// collector (about 1 s after an action, else every 30 s) and owns the
// metrics worker that batches metrics events for the REST API's ingest.
//
// What leaves the machine: nothing when no collector address is set (the
// payload is built and dropped); the ingest goes only to the configured API
// address, and only while someone is signed in. Payloads carry action
// numbers, interaction names with their details, histograms and two random
// identifiers.
//
// Failures never reach a caller: a failed post raises the failure count;
// after 4 consecutive failures posts are skipped (checked every 30 s) until
// 300 s have passed since the last success.
//
// Threading: made, used and destroyed on the reporter's worker thread,
// whose Qt event dispatcher runs on its task runner (the network access
// manager and its replies live there).
// Ownership: owned by the reporter's sequence-bound handle; owns its network
// access manager and metrics worker; holds a reference to the user-data
// service.

#include <memory>
#include <optional>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/time/time.h"
#include "base/timer/timer.h"
#include "base/values.h"
#include "streamcore/metrics/metrics_worker.h"
#include "streamcore/user_data_service.h"

class QNetworkAccessManager;

namespace Orvo {

// The metrics-event names of the milestone actions, by action value; empty
// names are not sent. A value above 8 stops the process.
const char* ActionName(int id);

class UMAWorker
{
public:
    struct Config
    {
        // Where usage payloads go; empty: nowhere.
        QUrl collectorUrl;
        // The preferences' "uuid"; empty without a session.
        QString prefsId;
        // The envelope's "appVersion".
        QString appVersion;
        scoped_refptr<streamcore::UserDataService> userDataService;
    };

    static constexpr int kSchemaVersion = 2;
    static constexpr size_t kMetricsBatchSize = 25;
    static constexpr base::TimeDelta kActionDelay = base::Seconds(1);
    static constexpr base::TimeDelta kPostInterval = base::Seconds(30);
    static constexpr base::TimeDelta kHistogramInterval = base::Seconds(900);
    static constexpr base::TimeDelta kBackOffWindow = base::Seconds(300);
    static constexpr int kBackOffFailures = 4;
    // A post that takes longer is abandoned and counts as failed.
    static constexpr int kTransferTimeoutMs = 30'000;

    explicit UMAWorker(Config config);
    UMAWorker(const UMAWorker&) = delete;
    UMAWorker& operator=(const UMAWorker&) = delete;
    ~UMAWorker();

    void pushAction(int id);
    void pushInteraction(QJsonObject record);
    void pushEvent(QString name, QJsonObject details);

    // The payload a scheduled post at `now` carries before buildPayload adds
    // the actions and interactions: a histogram snapshot after actions or
    // every 15 minutes (never while shutting down), else no histograms; while
    // shutting down it also records the "shutdown" interaction.
    QJsonObject takeScheduledPayload(base::TimeTicks now);

    // The request body of `payload`: the envelope as compact JSON, in Qt's
    // compressed form (4-byte big-endian length, zlib), then Base64.
    QByteArray buildPayload(QJsonObject payload);

    const QString& sessionId() const { return m_sessionId; }
    int failureCount() const { return m_failureCount; }

private:
    void addMetricsEvent(std::string name, std::optional<base::Value> details);
    void scheduleNextUpdate(base::TimeDelta delay);
    void postScheduled();
    void postPayload(QJsonObject payload);

    const QUrl m_collectorUrl;
    const QString m_appVersion;
    const QString m_sessionId;
    const QString m_prefsId;
    int m_failureCount = 0;
    bool m_shuttingDown = false;
    int m_triggers = 0;
    QJsonArray m_interactions;
    base::TimeTicks m_lastSuccessTime;
    base::TimeTicks m_lastAttemptTime;
    base::TimeTicks m_lastHistogramTime;
    std::unique_ptr<QNetworkAccessManager> m_accessManager;
    QJsonArray m_actions;
    base::OneShotTimer m_updateTimer;
    std::unique_ptr<streamcore::MetricsWorker> m_metricsWorker;
    SEQUENCE_CHECKER(m_sequenceChecker);
    base::WeakPtrFactory<UMAWorker> m_weakFactory { this };
};

// A JSON object as a dictionary for a metrics event: booleans, numbers (as
// doubles), strings, and arrays of those (other elements left out); keys
// holding objects or null are left out.
base::Value::Dict QJsonObjectToDict(const QJsonObject& object);

} // namespace Orvo
