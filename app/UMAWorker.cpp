// Copyright Orvo Studio authors.
#include "UMAWorker.h"

#include <array>
#include <utility>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include "UserActions.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/statistics_recorder.h"
#include "base/unguessable_token.h"
#include "streamcore/metrics/memory_batcher_delegate.h"
#include "streamcore/metrics/orvo_ingest_delegate.h"

namespace Orvo {
namespace {

constexpr std::array<const char*, 9> kActionNames = {
    "streamStarted", "streamStopped", "recordStarted", "recordStopped", "appStarted",
    "appInstalled", "", "", "appShutdown",
};

base::Value::List QJsonArrayToList(const QJsonArray& array)
{
    base::Value::List list;
    for (const QJsonValue& element : array) {
        if (element.isBool())
            list.Append(element.toBool());
        else if (element.isDouble())
            list.Append(element.toDouble());
        else if (element.isString())
            list.Append(element.toString().toStdString());
    }
    return list;
}

} // namespace

const char* ActionName(int id)
{
    CHECK_GE(id, 0);
    CHECK_LT(static_cast<size_t>(id), kActionNames.size());
    return kActionNames[static_cast<size_t>(id)];
}

base::Value::Dict QJsonObjectToDict(const QJsonObject& object)
{
    base::Value::Dict dict;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key().toStdString();
        const QJsonValue value = it.value();
        if (value.isBool())
            dict.Set(key, value.toBool());
        else if (value.isDouble())
            dict.Set(key, value.toDouble());
        else if (value.isString())
            dict.Set(key, value.toString().toStdString());
        else if (value.isArray())
            dict.Set(key, QJsonArrayToList(value.toArray()));
    }
    return dict;
}

UMAWorker::UMAWorker(Config config)
    : m_collectorUrl(std::move(config.collectorUrl))
    , m_appVersion(std::move(config.appVersion))
    , m_sessionId(QString::fromStdString(base::UnguessableToken::Create().ToString()))
    , m_prefsId(std::move(config.prefsId))
{
    LOG(INFO) << "PrefsID: " << m_prefsId.toStdString() << ", SessionID: " << m_sessionId.toStdString();
    const base::TimeTicks now = base::TimeTicks::Now();
    m_lastSuccessTime = now;
    m_lastAttemptTime = now;
    m_lastHistogramTime = now;
    m_accessManager = std::make_unique<QNetworkAccessManager>();
    // No redirect may carry a payload to another origin.
    m_accessManager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    m_accessManager->setTransferTimeout(kTransferTimeoutMs);
    if (config.userDataService) {
        m_metricsWorker = std::make_unique<streamcore::MetricsWorker>(kMetricsBatchSize,
            std::make_unique<streamcore::MemoryBatcherDelegate>(
                m_prefsId.toStdString(), m_sessionId.toStdString()),
            std::make_unique<streamcore::OrvoIngestDelegate>(config.userDataService->orvoApi()));
        m_metricsWorker->AttachUserDataService(config.userDataService.get());
    }
    scheduleNextUpdate(kActionDelay);
}

UMAWorker::~UMAWorker() { DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker); }

void UMAWorker::pushAction(int id)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    m_actions.append(id);
    ++m_triggers;
    if (id < 6 || id == static_cast<int>(ActionID::AppShutdown))
        addMetricsEvent(ActionName(id), std::nullopt);
    if (id == static_cast<int>(ActionID::AppShutdown)) {
        m_shuttingDown = true;
        postScheduled();
        return;
    }
    scheduleNextUpdate(kActionDelay);
}

void UMAWorker::pushInteraction(QJsonObject record)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    if (record.value(QStringLiteral("name")).toString() == QLatin1String("clipCreated")) {
        addMetricsEvent("clipCreated",
            base::Value(QJsonObjectToDict(record.value(QStringLiteral("details")).toObject())));
    }
    m_interactions.append(record);
}

void UMAWorker::pushEvent(QString name, QJsonObject details)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    addMetricsEvent(name.toStdString(), base::Value(QJsonObjectToDict(details)));
}

void UMAWorker::addMetricsEvent(std::string name, std::optional<base::Value> details)
{
    if (name.empty() || !m_metricsWorker)
        return;
    streamcore::genapi::MetricsEvent event;
    event.event = std::move(name);
    event.details = std::move(details);
    m_metricsWorker->AddEvent(std::move(event), /*send_now=*/false, /*drain=*/false);
}

void UMAWorker::scheduleNextUpdate(base::TimeDelta delay)
{
    const base::TimeTicks target = base::TimeTicks::Now() + delay;
    if (m_updateTimer.IsRunning() && m_updateTimer.desired_run_time() <= target)
        return;
    m_updateTimer.Start(FROM_HERE, delay,
        base::BindOnce(&UMAWorker::postScheduled, m_weakFactory.GetWeakPtr()));
}

void UMAWorker::postScheduled()
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    const base::TimeTicks now = base::TimeTicks::Now();
    if (m_failureCount >= kBackOffFailures && now - m_lastSuccessTime < kBackOffWindow) {
        m_updateTimer.Start(FROM_HERE, kPostInterval,
            base::BindOnce(&UMAWorker::postScheduled, m_weakFactory.GetWeakPtr()));
        return;
    }
    m_lastAttemptTime = now;
    if (m_metricsWorker)
        m_metricsWorker->Send(/*drain=*/true, /*heartbeat=*/!m_shuttingDown);

    postPayload(takeScheduledPayload(now));
    scheduleNextUpdate(kPostInterval);
}

QJsonObject UMAWorker::takeScheduledPayload(base::TimeTicks now)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    QJsonObject payload;
    if (!m_shuttingDown && (m_triggers > 0 || now - m_lastHistogramTime >= kHistogramInterval)) {
        const QJsonDocument snapshot = QJsonDocument::fromJson(QByteArray::fromStdString(
            base::StatisticsRecorder::ToJSON(base::JSON_VERBOSITY_LEVEL_FULL)));
        if (snapshot.isObject()) {
            payload = snapshot.object();
            m_lastHistogramTime = now;
        }
    }
    if (payload.isEmpty())
        payload.insert(QStringLiteral("histograms"), QJsonArray());
    if (m_shuttingDown) {
        m_interactions.append(QJsonObject {
            { QStringLiteral("name"), QStringLiteral("shutdown") },
            { QStringLiteral("timestamp"), GetTimestamp() },
        });
    }
    return payload;
}

QByteArray UMAWorker::buildPayload(QJsonObject payload)
{
    payload.insert(QStringLiteral("actions"), m_actions);
    payload.insert(QStringLiteral("triggers"), m_triggers);
    payload.insert(QStringLiteral("interactions"), std::exchange(m_interactions, QJsonArray()));
    m_triggers = 0;
    const QJsonObject envelope {
        { QStringLiteral("schemaVersion"), kSchemaVersion },
        { QStringLiteral("appVersion"), m_appVersion },
        { QStringLiteral("sessionId"), m_sessionId },
        { QStringLiteral("prefsId"), m_prefsId },
        { QStringLiteral("payload"), payload },
    };
    return qCompress(QJsonDocument(envelope).toJson(QJsonDocument::Compact)).toBase64();
}

void UMAWorker::postPayload(QJsonObject payload)
{
    const QByteArray body = buildPayload(std::move(payload));
    if (m_collectorUrl.isEmpty())
        return;
    QNetworkRequest request(m_collectorUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = m_accessManager->post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, reply,
        [weak = m_weakFactory.GetWeakPtr(), reply] {
            reply->deleteLater();
            if (!weak)
                return;
            if (reply->error() != QNetworkReply::NoError) {
                ++weak->m_failureCount;
                return;
            }
            weak->m_failureCount = 0;
            weak->m_lastSuccessTime = base::TimeTicks::Now();
        });
}

} // namespace Orvo
