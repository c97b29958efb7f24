// Copyright Orvo Studio authors.
#include "Backend/Output.h"

#include "Backend/OutputAudioTrack.h"
#include "Backend/OutputVideoTrack.h"
#include "Model/Audio/OutputAudioTrackSourceProvider.h"
#include "Model/OutputDescription.h"
#include "OutputVideoTrackSourceProvider.h"
#include "base/json/values_util.h"

#include <utility>

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QUrl>

namespace Orvo {

Output::Output(const QString& id, OutputType type, QObject* parent)
    : QObject(parent)
    , m_name(id)
    , m_id(id)
    , m_outputType(type)
{
}

Output::Output(scoped_refptr<OutputDescription> description, const OutputServices& services,
    QObject* parent)
    : QObject(parent)
    , m_description(std::move(description))
    , m_name(m_description->name())
    , m_id(QString::fromStdString(base::UnguessableTokenToValue(m_description->id()).GetString()))
    , m_outputType(m_description->output_type())
    , m_isEnabled(m_description->is_enabled())
    , m_autoStart(m_description->auto_start())
    , m_uri(m_description->uri())
    , m_streamKey(m_description->stream_key())
{
    // Preset outputs never run: their tracks are hidden from the encoder view.
    const bool hidden = m_outputType == OutputType::Preset;
    bool vertical = false;
    bool horizontal = false;
    for (const auto& track : std::as_const(*m_description).audio_track_descriptions()) {
        m_audioTracks.append(new OutputAudioTrack(this, track, services.muxer,
            services.audioSources, services.audioEncoders, hidden));
    }
    for (const auto& track : std::as_const(*m_description).video_track_descriptions()) {
        m_videoTracks.append(new OutputVideoTrack(this, track, services.muxer,
            services.videoSources, services.videoEncoders, hidden));
    }
    const auto sources = m_description->required_video_sources();
    horizontal = sources.at(OutputVideoTrack::VideoSource::HORIZONTAL);
    vertical = sources.at(OutputVideoTrack::VideoSource::VERTICAL);
    m_hasHorizontalTracks = horizontal;
    m_hasVerticalTracks = vertical;
}

Output::~Output()
{
    // The tracks give up their encoders before the controllers go: an output
    // is destroyed stopped, and a running one is stopped first.
    if (m_state != State::Stopped && m_state != State::Error)
        Stop();
    qDeleteAll(std::exchange(m_audioTracks, {}));
    qDeleteAll(std::exchange(m_videoTracks, {}));
}

void Output::SetState(State state)
{
    if (m_state == state)
        return;
    m_previousState = m_state;
    m_state = state;
    for (OutputAudioTrack* track : m_audioTracks)
        track->OnOutputStateChanged(static_cast<int>(m_state), static_cast<int>(m_previousState));
    for (OutputVideoTrack* track : m_videoTracks)
        track->OnOutputStateChanged(static_cast<int>(m_state), static_cast<int>(m_previousState));
    emit stateChanged();
}

bool Output::Start()
{
    if (m_outputType == OutputType::Preset) {
        qWarning() << "A preset output never runs:" << m_id;
        return false;
    }
    if (m_state != State::Stopped && m_state != State::Error)
        return false;
    m_errorMessage.clear();
    SetState(State::Starting);
    // An encoder error during the activation has already stopped us.
    if (m_state == State::Starting)
        SetState(State::Started);
    return m_state == State::Started;
}

void Output::Stop()
{
    if (m_state == State::Stopped || m_state == State::Error)
        return;
    SetState(State::Stopped);
}

void Output::StopWithEncoderError(const QString& message)
{
    if (m_state == State::Stopped || m_state == State::Error)
        return;
    m_errorMessage = message;
    qWarning().noquote() << "Output" << m_name << "stopped:" << message;
    SetState(State::Error);
}

QString Output::GetDefaultRecordingDirUrl()
{
    const QString path = QDir::homePath() + QStringLiteral("/Videos");
    if (!QDir().mkpath(path))
        qWarning() << "Could not create the recording folder" << path;
    return QUrl::fromLocalFile(path).toString();
}

void Output::setForTesting(const QVariantMap& fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString& key = it.key();
        const QVariant& value = it.value();
        if (key == QLatin1String("isEnabled")) {
            m_isEnabled = value.toBool();
            emit isEnabledChanged();
        } else if (key == QLatin1String("autoStart")) {
            m_autoStart = value.toBool();
            emit autoStartChanged();
        } else if (key == QLatin1String("uri")) {
            m_uri = value.toString();
            emit uriChanged();
        } else if (key == QLatin1String("streamKey")) {
            m_streamKey = value.toString();
            emit streamKeyChanged();
        } else if (key == QLatin1String("hasVerticalTracks")) {
            m_hasVerticalTracks = value.toBool();
            emit tracksChanged();
        } else if (key == QLatin1String("hasHorizontalTracks")) {
            m_hasHorizontalTracks = value.toBool();
            emit tracksChanged();
        } else if (key == QLatin1String("integration")) {
            m_integration = value.value<QObject*>();
            emit integrationChanged();
        } else {
            qWarning() << "Output has no test field" << key;
        }
    }
}

} // namespace Orvo
