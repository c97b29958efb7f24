// Copyright Orvo Studio authors.
#include "Model/OutputDescription.h"

#include <cmath>

#include "Model/EnumText.h"
#include "Model/TrackDictReading.h"
#include "base/logging.h"

namespace Orvo {

namespace {

constexpr char kSecure[] = "secure";

QString NormalizedUpper(const QString& text, const char* fallback)
{
    const QString trimmed = text.trimmed().toUpper();
    return trimmed.isEmpty() ? QString::fromLatin1(fallback) : trimmed;
}

} // namespace

OutputDescription::OutputDescription(base::RepeatingClosure changeCallback)
    : m_changeCallback(std::move(changeCallback))
    , m_audioTracks(base::MakeRefCounted<OutputAudioTrackDescriptions>())
    , m_videoTracks(base::MakeRefCounted<OutputVideoTrackDescriptions>())
{
}

OutputDescription::~OutputDescription() = default;

scoped_refptr<OutputDescription> OutputDescription::Create(base::RepeatingClosure changeCallback)
{
    return base::WrapRefCounted(new OutputDescription(std::move(changeCallback)));
}

scoped_refptr<OutputAudioTrackDescription> OutputDescription::add_audio_track_description()
{
    auto track =
        OutputAudioTrackDescription::Create(base::UnguessableToken::Create(), m_changeCallback);
    m_audioTracks->data.push_back(track);
    m_changeCallback.Run();
    return track;
}

scoped_refptr<OutputVideoTrackDescription> OutputDescription::add_video_track_description()
{
    auto track =
        OutputVideoTrackDescription::Create(base::UnguessableToken::Create(), m_changeCallback);
    m_videoTracks->data.push_back(track);
    m_changeCallback.Run();
    return track;
}

std::map<OutputVideoTrack::VideoSource, bool> OutputDescription::required_video_sources() const
{
    std::map<OutputVideoTrack::VideoSource, bool> sources {
        { OutputVideoTrack::VideoSource::HORIZONTAL, false },
        { OutputVideoTrack::VideoSource::VERTICAL, false },
    };
    for (const auto& track : m_videoTracks->data)
        sources[track->Source()] = true;
    return sources;
}

void OutputDescription::set_id(const base::UnguessableToken& id)
{
    if (m_syncSourceId == id) {
        LOG(WARNING) << "An output cannot mirror itself; dropping its sync source.";
        m_syncSourceId.reset();
    }
    Update(m_id, id);
}

void OutputDescription::set_external_id(const std::optional<QString>& id) { Update(m_externalId, id); }
void OutputDescription::set_is_enabled(bool enabled) { Update(m_isEnabled, enabled); }
void OutputDescription::set_auto_start(bool autoStart) { Update(m_autoStart, autoStart); }
void OutputDescription::set_name(const QString& name) { Update(m_name, name); }
void OutputDescription::set_output_type(Output::OutputType type) { Update(m_outputType, type); }
void OutputDescription::set_uri(const QString& uri) { Update(m_uri, uri); }

void OutputDescription::set_stream_key(const QString& key)
{
    if (m_streamKey == key)
        return;
    // A key chosen now replaces one kept undecrypted from the file.
    m_secureKeeper.Forget(kSecure);
    m_streamKey = key;
    m_changeCallback.Run();
}

void OutputDescription::set_stream_key_id(const QString& id) { Update(m_streamKeyId, id); }
void OutputDescription::set_stream_key_name(const QString& name) { Update(m_streamKeyName, name); }
void OutputDescription::set_stream_key_upid(const QString& upid) { Update(m_streamKeyUpid, upid); }
void OutputDescription::set_stream_config_id(const QString& id) { Update(m_streamConfigId, id); }
void OutputDescription::set_stream_config_name(const QString& name)
{
    Update(m_streamConfigName, name);
}
void OutputDescription::set_stream_key_protocol(const QString& protocol)
{
    Update(m_streamKeyProtocol, protocol);
}

void OutputDescription::set_structured_stream_title(const QString& title)
{
    const QString trimmed = title.trimmed();
    Update(m_structuredStreamTitle,
        trimmed.isEmpty() ? QString::fromLatin1(kDefaultStructuredStreamTitle) : trimmed);
}

void OutputDescription::set_structured_stream_announcement_enabled(bool enabled)
{
    Update(m_announcementEnabled, enabled);
}

void OutputDescription::set_structured_stream_chat_privacy(const QString& privacy)
{
    Update(m_chatPrivacy, NormalizedUpper(privacy, "EVERYONE"));
}

void OutputDescription::set_structured_stream_language(const QString& language)
{
    Update(m_language, NormalizedUpper(language, "EN"));
}

void OutputDescription::set_video_format(Output::VideoFormat format) { Update(m_videoFormat, format); }

void OutputDescription::set_replay_buffer_length_seconds(double seconds)
{
    if (m_replayBufferLengthSeconds == seconds && !std::isnan(seconds))
        return;
    m_replayBufferLengthSeconds = seconds;
    m_changeCallback.Run();
}

void OutputDescription::set_sync_source_id(const std::optional<base::UnguessableToken>& id)
{
    if (id == m_id) {
        LOG(WARNING) << "An output cannot mirror itself; its sync source is cleared.";
        Update(m_syncSourceId, std::optional<base::UnguessableToken>());
        return;
    }
    Update(m_syncSourceId, id);
}

void OutputDescription::set_integration_id(const base::UnguessableToken& id)
{
    Update(m_integrationId, id);
}

base::Value::Dict OutputDescription::toDict() const
{
    base::Value::Dict dict;
    dict.Set("version", version());
    dict.Set("id", base::UnguessableTokenToValue(m_id));
    dict.Set("isEnabled", m_isEnabled);
    dict.Set("autoStart", m_autoStart);
    dict.Set("name", m_name.toStdString());
    dict.Set("outputType", EnumKeyText(m_outputType));
    dict.Set("uri", m_uri.toStdString());
    if (!m_streamKey.isEmpty() || m_secureKeeper.IsKept(kSecure)) {
        base::Value::Dict secure;
        secure.Set("streamKey", m_streamKey.toStdString());
        dict.Set(kSecure, std::move(secure));
        // On failure the keeper has removed "secure": the key is left out,
        // never written in clear.
        auto encrypted = m_secureKeeper.Encrypt(&dict, kSecure);
        if (!encrypted.has_value())
            LOG(WARNING) << "Output stream key not stored: " << encrypted.error();
    }
    dict.Set("structuredStreamTitle", m_structuredStreamTitle.toStdString());
    dict.Set("structuredStreamAnnouncementEnabled", m_announcementEnabled);
    dict.Set("structuredStreamChatPrivacy", m_chatPrivacy.toStdString());
    dict.Set("structuredStreamLanguage", m_language.toStdString());
    dict.Set("videoFormat", EnumKeyText(m_videoFormat));
    dict.Set("replayBufferLengthSeconds", m_replayBufferLengthSeconds);
    const std::pair<const char*, const QString*> optionalTexts[] = {
        { "streamKeyId", &m_streamKeyId },
        { "streamKeyName", &m_streamKeyName },
        { "streamKeyUpid", &m_streamKeyUpid },
        { "streamConfigId", &m_streamConfigId },
        { "streamConfigName", &m_streamConfigName },
        { "streamKeyProtocol", &m_streamKeyProtocol },
    };
    for (const auto& [key, value] : optionalTexts) {
        if (!value->isEmpty())
            dict.Set(key, value->toStdString());
    }
    if (m_externalId)
        dict.Set("externalId", m_externalId->toStdString());
    if (m_syncSourceId)
        dict.Set("syncSourceId", base::UnguessableTokenToValue(*m_syncSourceId));
    if (!m_integrationId.is_empty())
        dict.Set("integrationId", base::UnguessableTokenToValue(m_integrationId));
    base::Value::List audio;
    for (const auto& track : m_audioTracks->data)
        audio.Append(track->toDict(/*withId=*/true));
    dict.Set("audioTracks", std::move(audio));
    base::Value::List video;
    for (const auto& track : m_videoTracks->data)
        video.Append(track->toDict(/*withId=*/true));
    dict.Set("videoTracks", std::move(video));
    return dict;
}

void OutputDescription::fromDict(const base::Value::Dict& dict)
{
    if (auto id = FindIdentifier(dict, "id"))
        set_id(*id);
    if (const std::string* externalId = dict.FindString("externalId"))
        set_external_id(QString::fromStdString(*externalId));
    if (dict.Find("integrationId"))
        set_integration_id(FindIdentifier(dict, "integrationId").value_or(base::UnguessableToken()));
    if (auto enabled = dict.FindBool("isEnabled"))
        set_is_enabled(*enabled);
    if (auto autoStart = dict.FindBool("autoStart"))
        set_auto_start(*autoStart);
    if (const std::string* name = dict.FindString("name"))
        set_name(QString::fromStdString(*name));
    const auto type = FindEnum<Output::OutputType>(dict, "outputType");
    if (type)
        set_output_type(*type);
    if (const std::string* uri = dict.FindString("uri"))
        set_uri(QString::fromStdString(*uri));
    if (const base::Value::Dict* secure = dict.FindDict(kSecure)) {
        base::Value::Dict copy;
        copy.Set(kSecure, secure->Clone());
        auto decrypted = m_secureKeeper.Decrypt(&copy, kSecure);
        if (!decrypted.has_value()) {
            LOG(WARNING) << "Output stream key not read: " << decrypted.error();
        } else if (const std::string* key = copy.FindStringByDottedPath("secure.streamKey")) {
            Update(m_streamKey, QString::fromStdString(*key));
        }
    } else if (const std::string* legacyKey = dict.FindString("streamKey")) {
        set_stream_key(QString::fromStdString(*legacyKey));
    }
    const std::pair<const char*, void (OutputDescription::*)(const QString&)> texts[] = {
        { "streamKeyId", &OutputDescription::set_stream_key_id },
        { "streamKeyName", &OutputDescription::set_stream_key_name },
        { "streamKeyUpid", &OutputDescription::set_stream_key_upid },
        { "streamConfigId", &OutputDescription::set_stream_config_id },
        { "streamConfigName", &OutputDescription::set_stream_config_name },
        { "streamKeyProtocol", &OutputDescription::set_stream_key_protocol },
        { "structuredStreamTitle", &OutputDescription::set_structured_stream_title },
    };
    for (const auto& [key, setter] : texts) {
        if (const std::string* value = dict.FindString(key))
            (this->*setter)(QString::fromStdString(*value));
    }
    if (auto announce = dict.FindBool("structuredStreamAnnouncementEnabled"))
        set_structured_stream_announcement_enabled(*announce);
    if (const std::string* privacy = dict.FindString("structuredStreamChatPrivacy"))
        set_structured_stream_chat_privacy(QString::fromStdString(*privacy));
    if (const std::string* language = dict.FindString("structuredStreamLanguage"))
        set_structured_stream_language(QString::fromStdString(*language));
    if (auto format = FindEnum<Output::VideoFormat>(dict, "videoFormat"))
        set_video_format(*format);
    // The stream muxer writes FLV only, whatever an older file says.
    if (type == Output::OutputType::Stream)
        set_video_format(Output::VideoFormat::FLV);
    if (auto seconds = dict.FindDouble("replayBufferLengthSeconds"); seconds && *seconds > 0)
        set_replay_buffer_length_seconds(*seconds);
    if (dict.Find("syncSourceId"))
        set_sync_source_id(FindIdentifier(dict, "syncSourceId"));
    if (const base::Value::List* audio = dict.FindList("audioTracks")) {
        for (const base::Value& track : *audio) {
            if (track.is_dict())
                m_audioTracks->data.push_back(
                    OutputAudioTrackDescription::CreateFromDict(track.GetDict(), m_changeCallback));
        }
    }
    if (const base::Value::List* video = dict.FindList("videoTracks")) {
        for (const base::Value& track : *video) {
            if (track.is_dict())
                m_videoTracks->data.push_back(
                    OutputVideoTrackDescription::CreateFromDict(track.GetDict(), m_changeCallback));
        }
    }
}

} // namespace Orvo
