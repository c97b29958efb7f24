// Copyright Orvo Studio authors.
#pragma once

// The persisted settings of one output (a stream, a recording, the clipper
// or a canvas preset): identity, type, destination, stream key, platform
// links, managed-stream settings, container, replay length, the output whose
// track settings it mirrors, and its audio and video track lists.
//
// Pure data: no signals. Every setter compares and, on a change, stores and
// runs the change callback once, so the owner can schedule a save.
//
// Guarantees:
// - The stream key is never written in clear: toDict() puts it under
//   "secure", encrypted in place; when that fails the key is left out (a key
//   stored encrypted that this run cannot decrypt is written back as it was
//   stored). A legacy plain "streamKey" is still read, and never written.
// - Reading never fails: missing, mistyped or unknown values keep the
//   current field.
// - An output is never its own sync source: such a value, from a caller or a
//   damaged file, is refused with a warning and leaves no sync source.
//
// Threading: main thread only (the reference count is not atomic; the track
// lists' count is, their content is touched on the main thread only).
// Ownership: shared by the descriptions model and the output built over it.
// The track lists are shared with the output's track models, which insert
// and remove tracks in them directly.

#include <map>
#include <optional>
#include <vector>

#include <QtCore/QString>

#include "Backend/Output.h"
#include "Backend/OutputVideoTrack.h"
#include "Model/OutputAudioTrackDescription.h"
#include "Model/OutputVideoTrackDescription.h"
#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "streamcore/secure_member_keeper.h"

namespace Orvo {

using OutputAudioTrackDescriptions =
    base::RefCountedData<std::vector<scoped_refptr<OutputAudioTrackDescription>>>;
using OutputVideoTrackDescriptions =
    base::RefCountedData<std::vector<scoped_refptr<OutputVideoTrackDescription>>>;

class OutputDescription : public base::RefCounted<OutputDescription>
{
public:
    static constexpr const char* kDefaultStructuredStreamTitle = "Live with Orvo Studio";

    static scoped_refptr<OutputDescription> Create(base::RepeatingClosure changeCallback);

    static constexpr int version() { return 0; }

    const base::UnguessableToken& id() const { return m_id; }
    const std::optional<QString>& external_id() const { return m_externalId; }
    bool is_enabled() const { return m_isEnabled; }
    bool auto_start() const { return m_autoStart; }
    const QString& name() const { return m_name; }
    Output::OutputType output_type() const { return m_outputType; }
    const QString& uri() const { return m_uri; }
    const QString& stream_key() const { return m_streamKey; }
    const QString& stream_key_id() const { return m_streamKeyId; }
    const QString& stream_key_name() const { return m_streamKeyName; }
    const QString& stream_key_upid() const { return m_streamKeyUpid; }
    const QString& stream_config_id() const { return m_streamConfigId; }
    const QString& stream_config_name() const { return m_streamConfigName; }
    const QString& stream_key_protocol() const { return m_streamKeyProtocol; }
    const QString& structured_stream_title() const { return m_structuredStreamTitle; }
    bool structured_stream_announcement_enabled() const { return m_announcementEnabled; }
    const QString& structured_stream_chat_privacy() const { return m_chatPrivacy; }
    const QString& structured_stream_language() const { return m_language; }
    Output::VideoFormat video_format() const { return m_videoFormat; }
    double replay_buffer_length_seconds() const { return m_replayBufferLengthSeconds; }
    const std::optional<base::UnguessableToken>& sync_source_id() const { return m_syncSourceId; }
    const base::UnguessableToken& integration_id() const { return m_integrationId; }
    base::RepeatingClosure state_change_cb() const { return m_changeCallback; }

    scoped_refptr<OutputAudioTrackDescriptions> audio_track_descriptions() { return m_audioTracks; }
    scoped_refptr<OutputVideoTrackDescriptions> video_track_descriptions() { return m_videoTracks; }
    const std::vector<scoped_refptr<OutputAudioTrackDescription>>& audio_track_descriptions() const
    {
        return m_audioTracks->data;
    }
    const std::vector<scoped_refptr<OutputVideoTrackDescription>>& video_track_descriptions() const
    {
        return m_videoTracks->data;
    }
    scoped_refptr<OutputAudioTrackDescription> add_audio_track_description();
    scoped_refptr<OutputVideoTrackDescription> add_video_track_description();
    // Every canvas, with whether at least one video track encodes it.
    std::map<OutputVideoTrack::VideoSource, bool> required_video_sources() const;

    void set_id(const base::UnguessableToken& id);
    void set_external_id(const std::optional<QString>& id);
    void set_is_enabled(bool enabled);
    void set_auto_start(bool autoStart);
    void set_name(const QString& name);
    void set_output_type(Output::OutputType type);
    void set_uri(const QString& uri);
    void set_stream_key(const QString& key);
    void set_stream_key_id(const QString& id);
    void set_stream_key_name(const QString& name);
    void set_stream_key_upid(const QString& upid);
    void set_stream_config_id(const QString& id);
    void set_stream_config_name(const QString& name);
    void set_stream_key_protocol(const QString& protocol);
    // Trimmed; empty becomes the default title.
    void set_structured_stream_title(const QString& title);
    void set_structured_stream_announcement_enabled(bool enabled);
    // Trimmed and upper-cased; empty becomes "EVERYONE".
    void set_structured_stream_chat_privacy(const QString& privacy);
    // Trimmed and upper-cased; empty becomes "EN".
    void set_structured_stream_language(const QString& language);
    void set_video_format(Output::VideoFormat format);
    // A NaN always counts as a change.
    void set_replay_buffer_length_seconds(double seconds);
    // Refuses this description's own identifier (logged; nothing changes).
    void set_sync_source_id(const std::optional<base::UnguessableToken>& id);
    void set_integration_id(const base::UnguessableToken& id);

    base::Value::Dict toDict() const;
    // Applies a stored form to this (freshly created) description.
    void fromDict(const base::Value::Dict& dict);

private:
    friend class base::RefCounted<OutputDescription>;
    explicit OutputDescription(base::RepeatingClosure changeCallback);
    ~OutputDescription();

    template <typename T>
    void Update(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        m_changeCallback.Run();
    }

    base::RepeatingClosure m_changeCallback;
    base::UnguessableToken m_id = base::UnguessableToken::Create();
    std::optional<QString> m_externalId;
    bool m_isEnabled = true;
    bool m_autoStart = true;
    QString m_name;
    Output::OutputType m_outputType = Output::OutputType::Stream;
    QString m_uri;
    QString m_streamKey;
    QString m_streamKeyId;
    QString m_streamKeyName;
    QString m_streamKeyUpid;
    QString m_streamConfigId;
    QString m_streamConfigName;
    QString m_streamKeyProtocol;
    QString m_structuredStreamTitle = QString::fromLatin1(kDefaultStructuredStreamTitle);
    bool m_announcementEnabled = true;
    QString m_chatPrivacy = QStringLiteral("EVERYONE");
    QString m_language = QStringLiteral("EN");
    Output::VideoFormat m_videoFormat = Output::VideoFormat::FLV;
    double m_replayBufferLengthSeconds = 90.0;
    std::optional<base::UnguessableToken> m_syncSourceId;
    base::UnguessableToken m_integrationId;
    scoped_refptr<OutputAudioTrackDescriptions> m_audioTracks;
    scoped_refptr<OutputVideoTrackDescriptions> m_videoTracks;
    // Reads and writes "secure"; keeps a stored key this run cannot decrypt.
    mutable streamcore::SecureMemberKeeper m_secureKeeper;
};

} // namespace Orvo
