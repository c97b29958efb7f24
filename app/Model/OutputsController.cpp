// Copyright Orvo Studio authors.
#include "Model/OutputsController.h"

#include <cmath>
#include <utility>

#include <QtCore/QDebug>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtQml/QJSEngine>

#include "Backend/OutputAudioTrack.h"
#include "Backend/OutputVideoTrack.h"
#include "Model/AudioEncodersController.h"
#include "Model/OutputDescriptionsModel.h"
#include "Model/UsageServerAddress.h"
#include "Model/VideoEncodersController.h"
#include "UserActions.h"
#include "streamcore/av_stream_router.h"

namespace Orvo {

OutputsController::OutputsController(QObject* parent)
    : QAbstractListModel(parent)
    , m_router(std::make_unique<streamcore::AVStreamRouter>())
    , m_audioEncoders(std::make_unique<AudioEncodersController>())
    , m_videoEncoders(std::make_unique<VideoEncodersController>())
{
}

OutputsController::OutputsController(OutputDescriptionsModel* descriptions,
    scoped_refptr<OutputAudioTrackSourceProvider> audioSources,
    scoped_refptr<OutputVideoTrackSourceProvider> videoSources, QObject* parent)
    : OutputsController(parent)
{
    CHECK(descriptions);
    const OutputServices services { std::move(audioSources), std::move(videoSources),
        m_audioEncoders.get(), m_videoEncoders.get(), m_router.get() };
    for (const auto& description : descriptions->items()) {
        auto* output = new Output(description, services, this);
        m_outputs.append(output);
        // The router sends a running output its tracks' packets.
        connect(output, &Output::stateChanged, this, &OutputsController::updateMuxerMapping);
        for (OutputAudioTrack* track : output->audioTracks())
            connect(track, &OutputAudioTrack::encoderIdChanged, this,
                &OutputsController::updateMuxerMapping);
        for (OutputVideoTrack* track : output->videoTracks())
            connect(track, &OutputVideoTrack::encoderIdChanged, this,
                &OutputsController::updateMuxerMapping);
        if (!m_recordingOutput && output->outputType() == Output::OutputType::Recording)
            m_recordingOutput = output;
        if (!m_clippingOutput && output->outputType() == Output::OutputType::Clipper)
            m_clippingOutput = output;
        if (output->outputType() == Output::OutputType::Clipper)
            connect(output, &Output::clipErrorOccurred, this, &OutputsController::reportClipError);
    }
}

OutputsController::~OutputsController()
{
    // Outputs stop and let go of their encoders before the controllers go;
    // the router must not reach them meanwhile.
    m_router->SetMuxerMapping({});
    for (Output* output : std::as_const(m_outputs))
        disconnect(output, nullptr, this, nullptr);
    qDeleteAll(std::exchange(m_outputs, {}));
}

void OutputsController::updateMuxerMapping()
{
    streamcore::AVStreamRouter::Mapping mapping;
    for (Output* output : std::as_const(m_outputs)) {
        if (output->state() != Output::State::Starting && output->state() != Output::State::Started)
            continue;
        for (OutputVideoTrack* track : output->videoTracks()) {
            mapping[IdType<streamcore::Muxer>::FromUnsafeValue(track->GetEncoderId())].insert(
                { output, IdType<streamcore::Muxer>::FromUnsafeValue(output->muxerTrackOf(track)) });
        }
        for (OutputAudioTrack* track : output->audioTracks()) {
            mapping[IdType<streamcore::Muxer>::FromUnsafeValue(track->GetEncoderId())].insert(
                { output, IdType<streamcore::Muxer>::FromUnsafeValue(output->muxerTrackOf(track)) });
        }
    }
    m_router->SetMuxerMapping(std::move(mapping));
}

void OutputsController::startOutputsOfType(Output::OutputType type)
{
    QList<Output*> toStart;
    int total = 0;
    for (Output* output : std::as_const(m_outputs)) {
        if (output->outputType() != type)
            continue;
        ++total;
        if (output->state() == Output::State::Stopped && output->isEnabled() && output->autoStart())
            toStart.append(output);
    }
    QJsonArray described;
    for (Output* output : std::as_const(toStart)) {
        described.append(QJsonObject {
            { "name", output->name() },
            { "uri", UsageServerAddress(output->uri(), output->streamKey()) },
            { "outputAudioTracks", static_cast<int>(output->audioTracks().size()) },
            { "outputVideoTracks", static_cast<int>(output->videoTracks().size()) },
        });
    }
    RecordInteraction(type == Output::OutputType::Stream ? u"startStreaming" : u"startRecording",
        QJsonObject { { "toBeStarted", static_cast<int>(toStart.size()) }, { "total", total },
            { "outputs", described } });
    for (Output* output : std::as_const(toStart))
        output->Start();
}

void OutputsController::stopOutputsOfType(Output::OutputType type)
{
    int toBeStopped = 0;
    int running = 0;
    for (Output* output : std::as_const(m_outputs)) {
        if (output->outputType() != type)
            continue;
        ++toBeStopped;
        if (output->state() != Output::State::Stopped)
            ++running;
        output->Stop();
        output->unsetIsReconnecting();
    }
    RecordInteraction(type == Output::OutputType::Stream ? u"stopStreaming" : u"stopRecording",
        QJsonObject { { "toBeStopped", toBeStopped }, { "total", running } });
}

QVariantList OutputsController::outputsOfType(Output::OutputType type) const
{
    QVariantList list;
    for (Output* output : m_outputs) {
        if (output->outputType() == type)
            list.append(QVariant::fromValue(output));
    }
    return list;
}

QVariantList OutputsController::getStreamingOutputs() const
{
    // Every platform may have its outputs enabled until the platform table
    // arrives with the integrations.
    return outputsOfType(Output::OutputType::Stream);
}

QVariantList OutputsController::getRecordingOutputs() const
{
    return outputsOfType(Output::OutputType::Recording);
}

bool OutputsController::streamOutputIsSetToGoLiveWithStream(Output* output) const
{
    return output && output->outputType() == Output::OutputType::Stream && output->isEnabled()
        && output->autoStart() && !output->streamKey().isEmpty();
}

void OutputsController::raiseError(const QString& message)
{
    if (QJSEngine* engine = qjsEngine(this)) {
        engine->throwError(message);
        return;
    }
    qWarning().noquote() << message;
}

bool OutputsController::takeNextStartError()
{
    if (!m_hasNextStartError)
        return false;
    m_hasNextStartError = false;
    raiseError(std::exchange(m_nextStartError, QString()));
    return true;
}

void OutputsController::startStreaming()
{
    if (m_isStreaming) {
        raiseError(QStringLiteral("Unable to start stream, stream already started."));
        return;
    }
    if (takeNextStartError())
        return;
    RecordAction(ActionID::StreamStarted);
    m_isStreaming = true;
    emit isStreamingChanged();
    startOutputsOfType(Output::OutputType::Stream);
}

void OutputsController::stopStreaming()
{
    if (!m_isStreaming)
        return;
    RecordAction(ActionID::StreamStopped);
    m_isStreaming = false;
    stopOutputsOfType(Output::OutputType::Stream);
    emit isStreamingChanged();
}

void OutputsController::startRecording()
{
    if (m_isRecording) {
        raiseError(QStringLiteral("Unable to start recording, recording already started."));
        return;
    }
    if (takeNextStartError())
        return;
    RecordAction(ActionID::RecordingStarted);
    m_isRecording = true;
    emit isRecordingChanged();
    startOutputsOfType(Output::OutputType::Recording);
}

void OutputsController::shutdown()
{
    stopStreaming();
    stopRecording();
    for (Output* output : std::as_const(m_outputs))
        output->Stop();
}

void OutputsController::stopRecording()
{
    if (!m_isRecording)
        return;
    RecordAction(ActionID::RecordingStopped);
    m_isRecording = false;
    stopOutputsOfType(Output::OutputType::Recording);
    emit isRecordingChanged();
}

void OutputsController::createClip(double duration)
{
    if (!std::isfinite(duration) || duration < 0) {
        reportClipError(
            QStringLiteral("Unable to create clip: duration must be a finite, non-negative number."));
        return;
    }
    m_clipRequests.append(duration);
    if (m_clippingOutput)
        m_clippingOutput->createClip(duration);
}

void OutputsController::reportClipError(const QString& text)
{
    qWarning().noquote() << text;
    if (m_lastClipError == text)
        return;
    m_lastClipError = text;
    emit lastClipErrorChanged();
}

int OutputsController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_outputs.size());
}

QVariant OutputsController::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != OutputRole) {
        return {};
    }
    return QVariant::fromValue(m_outputs.at(index.row()));
}

QHash<int, QByteArray> OutputsController::roleNames() const
{
    return { { OutputRole, "output" } };
}

Output* OutputsController::createOutputForTesting(const QVariantMap& fields)
{
    const int type = fields.value(QStringLiteral("outputType"), 1).toInt();
    if (type < 0 || type > static_cast<int>(Output::OutputType::Clipper)) {
        qWarning() << "No output type" << type;
        return nullptr;
    }
    auto* output = new Output(fields.value(QStringLiteral("id")).toString(),
                              static_cast<Output::OutputType>(type), this);
    QVariantMap description = fields;
    description.remove(QStringLiteral("id"));
    description.remove(QStringLiteral("outputType"));
    output->setForTesting(description);
    const int row = static_cast<int>(m_outputs.size());
    beginInsertRows({}, row, row);
    m_outputs.append(output);
    endInsertRows();
    return output;
}

void OutputsController::setForTesting(const QVariantMap& fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString& key = it.key();
        const QVariant& value = it.value();
        if (key == QLatin1String("isStreaming")) {
            m_isStreaming = value.toBool();
            emit isStreamingChanged();
        } else if (key == QLatin1String("isRecording")) {
            m_isRecording = value.toBool();
            emit isRecordingChanged();
        } else if (key == QLatin1String("twitchEnhancedBroadcastModeEnabled")) {
            m_twitchEnhancedBroadcastModeEnabled = value.toBool();
            emit twitchEnhancedBroadcastModeEnabledChanged();
        } else if (key == QLatin1String("twitchEnhancedBroadcastOutput")) {
            m_twitchEnhancedBroadcastOutput = value.value<Output*>();
            emit twitchEnhancedBroadcastOutputChanged();
        } else if (key == QLatin1String("recordingOutput")) {
            m_recordingOutput = value.value<Output*>();
            emit recordingOutputChanged();
        } else if (key == QLatin1String("clippingOutput")) {
            m_clippingOutput = value.value<Output*>();
            emit clippingOutputChanged();
        } else if (key == QLatin1String("nextStartError")) {
            m_hasNextStartError = !value.isNull();
            m_nextStartError = value.toString();
        } else {
            qWarning() << "OutputsController has no test field" << key;
        }
    }
}

void OutputsController::resetForTesting()
{
    setForTesting({ { QStringLiteral("isStreaming"), false },
                    { QStringLiteral("isRecording"), false },
                    { QStringLiteral("twitchEnhancedBroadcastModeEnabled"), false },
                    { QStringLiteral("twitchEnhancedBroadcastOutput"), QVariant() },
                    { QStringLiteral("recordingOutput"), QVariant() },
                    { QStringLiteral("clippingOutput"), QVariant() },
                    { QStringLiteral("nextStartError"), QVariant() } });
    beginResetModel();
    qDeleteAll(std::exchange(m_outputs, {}));
    endResetModel();
    m_clipRequests.clear();
    if (!m_lastClipError.isEmpty()) {
        m_lastClipError.clear();
        emit lastClipErrorChanged();
    }
}

} // namespace Orvo
