// Copyright Orvo Studio authors.
#include "Model/OutputDescriptionsModel.h"

#include <algorithm>
#include <utility>

#include "Model/TrackDictReading.h"
#include "base/check.h"
#include "base/json/values_util.h"
#include "base/logging.h"

namespace Orvo {

namespace {

using VideoSource = OutputVideoTrack::VideoSource;

base::Value::Dict AudioTrack(const char* name, const char* source)
{
    base::Value::Dict track;
    track.Set("name", name);
    track.Set("source", source);
    return track;
}

base::Value::Dict VideoTrack(const char* source)
{
    base::Value::Dict track;
    track.Set("name", "Video");
    track.Set("source", source);
    return track;
}

// A stored default output. Tracks carry no identifier: each read gives
// them fresh ones.
base::Value::Dict DefaultOutput(const char* name, const char* type, const char* canvas,
    bool vodTrack, const base::UnguessableToken& id = base::UnguessableToken::Create())
{
    base::Value::Dict dict;
    dict.Set("id", base::UnguessableTokenToValue(id));
    dict.Set("name", name);
    dict.Set("outputType", type);
    dict.Set("uri", "");
    dict.Set("streamKey", "");
    dict.Set("videoFormat", "MP4");
    base::Value::List audio;
    audio.Append(AudioTrack("Audio", "Source0"));
    if (vodTrack)
        audio.Append(AudioTrack("VOD Track", "Source1"));
    dict.Set("audioTracks", std::move(audio));
    base::Value::List video;
    video.Append(VideoTrack(canvas));
    dict.Set("videoTracks", std::move(video));
    return dict;
}

// Which standard outputs a list has, scanning in list order.
struct Classification {
    std::optional<base::UnguessableToken> horizontalPreset;
    std::optional<base::UnguessableToken> horizontalTebPreset;
    std::optional<base::UnguessableToken> verticalPreset;
    std::optional<base::UnguessableToken> verticalTebPreset;
    bool hasRecording = false;
    bool hasClipper = false;
};

Classification Classify(const OutputDescriptionsModel::Descriptions& list)
{
    Classification c;
    for (const auto& description : list) {
        switch (description->output_type()) {
        case Output::OutputType::Preset: {
            const auto& video = std::as_const(*description).video_track_descriptions();
            if (video.empty())
                break;
            const bool horizontal = video.front()->Source() == VideoSource::HORIZONTAL;
            auto& preset = horizontal ? c.horizontalPreset : c.verticalPreset;
            auto& twin = horizontal ? c.horizontalTebPreset : c.verticalTebPreset;
            (preset ? twin : preset) = description->id();
            break;
        }
        case Output::OutputType::Recording:
            c.hasRecording = true;
            break;
        case Output::OutputType::Clipper:
            c.hasClipper = true;
            break;
        case Output::OutputType::Stream:
            break;
        }
    }
    return c;
}

} // namespace

OutputDescriptionsModel::OutputDescriptionsModel(base::RepeatingClosure changeCallback)
    : m_changeCallback(std::move(changeCallback))
    , m_descriptions(base::MakeRefCounted<base::RefCountedData<Descriptions>>())
{
}

OutputDescriptionsModel::~OutputDescriptionsModel() = default;

scoped_refptr<OutputDescription> OutputDescriptionsModel::insert(int index)
{
    CHECK(index >= 0 && index <= count());
    auto description = OutputDescription::Create(m_changeCallback);
    m_descriptions->data.insert(m_descriptions->data.begin() + index, description);
    m_changeCallback.Run();
    return description;
}

void OutputDescriptionsModel::remove(int index)
{
    CHECK(index >= 0 && index < count());
    m_descriptions->data.erase(m_descriptions->data.begin() + index);
    m_changeCallback.Run();
}

void OutputDescriptionsModel::setTwitchEnhancedBroadcastOutputID(
    const std::optional<base::UnguessableToken>& id)
{
    CHECK(!id || !id->is_empty());
    if (m_tebOutputId == id)
        return;
    m_tebOutputId = id;
    m_changeCallback.Run();
}

void OutputDescriptionsModel::setTEBOutputMaximumStreamingBitrate(int bitrate)
{
    m_tebMaximumStreamingBitrate = bitrate;
    m_changeCallback.Run();
}

void OutputDescriptionsModel::setTEBOutputMaximumVideoTracks(int tracks)
{
    m_tebMaximumVideoTracks = tracks;
    m_changeCallback.Run();
}

void OutputDescriptionsModel::storeSnapshot()
{
    base::Value::List stored;
    for (const auto& description : m_descriptions->data)
        stored.Append(description->toDict());
    Descriptions copies;
    for (const base::Value& element : stored) {
        auto copy = OutputDescription::Create(m_changeCallback);
        copy->fromDict(element.GetDict());
        copies.push_back(std::move(copy));
    }
    m_snapshot = std::move(copies);
    m_changeCallback.Run();
}

void OutputDescriptionsModel::clearSnapshot()
{
    if (!m_snapshot)
        return;
    m_snapshot.reset();
    m_changeCallback.Run();
}

OutputDescription* OutputDescriptionsModel::getOutputSnapshot(const base::UnguessableToken& id) const
{
    if (!m_snapshot)
        return nullptr;
    for (const auto& description : *m_snapshot) {
        if (description->id() == id)
            return description.get();
    }
    return nullptr;
}

base::Value::Dict OutputDescriptionsModel::toDict() const
{
    base::Value::Dict dict;
    dict.Set("version", version());
    base::Value::List outputs;
    for (const auto& description : m_descriptions->data)
        outputs.Append(description->toDict());
    dict.Set("outputs", std::move(outputs));
    if (m_tebOutputId)
        dict.Set("twitchEnhancedBroadcastOutputId", base::UnguessableTokenToValue(*m_tebOutputId));
    dict.Set("twitchEnhancedBroadcastOutputMaximumStreamingBitrate", m_tebMaximumStreamingBitrate);
    dict.Set("twitchEnhancedBroadcastOutputMaximumVideoTracks", m_tebMaximumVideoTracks);
    if (m_snapshot) {
        base::Value::List snapshot;
        for (const auto& description : *m_snapshot)
            snapshot.Append(description->toDict());
        dict.Set("snapshot", std::move(snapshot));
    }
    return dict;
}

OutputDescriptionsModel::Descriptions OutputDescriptionsModel::RestoreAndComplete(
    const base::Value::List& stored) const
{
    Descriptions list;
    for (const base::Value& element : stored) {
        if (!element.is_dict()) {
            LOG(ERROR) << "Invalid dict in OutputDescriptionsModel outputs list!";
            continue;
        }
        auto description = OutputDescription::Create(m_changeCallback);
        description->fromDict(element.GetDict());
        list.push_back(std::move(description));
    }
    const Classification c = Classify(list);
    auto appendDefault = [&](const base::Value::Dict& dict) {
        auto description = OutputDescription::Create(m_changeCallback);
        description->fromDict(dict);
        list.push_back(description);
        return description->id();
    };
    base::UnguessableToken horizontalPreset = c.horizontalPreset.value_or(base::UnguessableToken());
    if (!c.horizontalPreset)
        horizontalPreset = appendDefault(GetDefaultHorizontalPreset(base::UnguessableToken::Create()));
    if (!c.verticalPreset)
        appendDefault(GetDefaultVerticalPreset());
    if (!c.horizontalTebPreset)
        appendDefault(GetDefaultHorizontalTEBPreset());
    if (!c.verticalTebPreset)
        appendDefault(GetDefaultVerticalTEBPreset());
    if (!c.hasRecording)
        appendDefault(GetDefaultRecordingOutput());
    if (!c.hasClipper)
        appendDefault(GetDefaultClipperOutput(horizontalPreset));
    return list;
}

void OutputDescriptionsModel::fromDict(const base::Value::Dict& stored)
{
    base::Value::Dict upgraded;
    const base::Value::Dict* dict = &stored;
    if (FindStrictInt(stored, "version") != version()) {
        upgraded = stored.Clone();
        migrateDict(upgraded);
        dict = &upgraded;
    }

    const base::Value::List* outputs = dict->FindList("outputs");
    const base::Value::List none;
    m_descriptions->data = RestoreAndComplete(outputs ? *outputs : none);
    m_changeCallback.Run();

    std::optional<base::UnguessableToken> tebId;
    if (const base::Value* value = dict->Find("twitchEnhancedBroadcastOutputId")) {
        tebId = base::ValueToUnguessableToken(*value);
        const bool known = tebId
            && std::any_of(m_descriptions->data.begin(), m_descriptions->data.end(),
                [&](const auto& d) { return d->id() == *tebId; });
        if (!known) {
            // A damaged file: keep no identifier that names no output.
            LOG(ERROR) << "Cannot restore OutputDescriptionsModel as "
                          "'twitchEnhancedBroadcastOutputId' does not match any known id.";
            tebId.reset();
        }
    }
    setTwitchEnhancedBroadcastOutputID(tebId);
    if (auto bitrate = FindStrictInt(*dict, "twitchEnhancedBroadcastOutputMaximumStreamingBitrate"))
        setTEBOutputMaximumStreamingBitrate(*bitrate);
    if (auto tracks = FindStrictInt(*dict, "twitchEnhancedBroadcastOutputMaximumVideoTracks"))
        setTEBOutputMaximumVideoTracks(std::max(*tracks, 0));

    const base::Value::List* snapshot = dict->FindList("snapshot");
    if (snapshot && m_tebOutputId) {
        m_snapshot = RestoreAndComplete(*snapshot);
        m_changeCallback.Run();
    } else {
        clearSnapshot();
    }
}

void OutputDescriptionsModel::migrateDict(base::Value::Dict& dict)
{
    const int stored = FindStrictInt(dict, "version").value_or(0);
    if (stored >= 1)
        return;
    base::Value::List* outputs = dict.FindList("outputs");
    if (!dict.Find("twitchEnhancedBroadcastOutputId") && outputs) {
        // Recordings follow the canvas size from this version on.
        for (base::Value& output : *outputs) {
            if (!output.is_dict())
                continue;
            const std::string* type = output.GetDict().FindString("outputType");
            if (!type || *type != "Recording")
                continue;
            if (base::Value::List* tracks = output.GetDict().FindList("videoTracks")) {
                for (base::Value& track : *tracks) {
                    if (!track.is_dict())
                        continue;
                    track.GetDict().Set("scaledWidth", -1);
                    track.GetDict().Set("scaledHeight", -1);
                }
            }
            break;
        }
    }
    dict.Set("version", 1);
}

base::Value::Dict OutputDescriptionsModel::GetDefaultHorizontalPreset(const base::UnguessableToken& id)
{
    return DefaultOutput("Horizontal Preset", "Preset", "HORIZONTAL", true, id);
}

base::Value::Dict OutputDescriptionsModel::GetDefaultVerticalPreset()
{
    return DefaultOutput("Vertical Preset", "Preset", "VERTICAL", true);
}

base::Value::Dict OutputDescriptionsModel::GetDefaultHorizontalTEBPreset()
{
    return DefaultOutput(
        "Horizontal Preset (Twitch enhanced broadcast)", "Preset", "HORIZONTAL", true);
}

base::Value::Dict OutputDescriptionsModel::GetDefaultVerticalTEBPreset()
{
    return DefaultOutput("Vertical Preset (Twitch enhanced broadcast)", "Preset", "VERTICAL", true);
}

base::Value::Dict OutputDescriptionsModel::GetDefaultClipperOutput(
    const base::UnguessableToken& horizontalPresetId)
{
    base::Value::Dict dict = DefaultOutput("Clipping Output", "Clipper", "HORIZONTAL", false);
    dict.Set("autoStart", true);
    dict.Set("replayBufferLengthSeconds", 90);
    dict.Set("uri", Output::GetDefaultRecordingDirUrl().toStdString());
    dict.Set("syncSourceId", base::UnguessableTokenToValue(horizontalPresetId));
    return dict;
}

base::Value::Dict OutputDescriptionsModel::GetDefaultRecordingOutput()
{
    base::Value::Dict dict = DefaultOutput("Recording Output", "Recording", "HORIZONTAL", false);
    dict.Set("autoStart", true);
    dict.Set("uri", Output::GetDefaultRecordingDirUrl().toStdString());
    return dict;
}

base::Value::Dict OutputDescriptionsModel::GetDefaultDict()
{
    const base::UnguessableToken horizontalPreset = base::UnguessableToken::Create();
    base::Value::List outputs;
    outputs.Append(GetDefaultHorizontalPreset(horizontalPreset));
    outputs.Append(GetDefaultVerticalPreset());
    outputs.Append(GetDefaultHorizontalTEBPreset());
    outputs.Append(GetDefaultVerticalTEBPreset());
    outputs.Append(GetDefaultClipperOutput(horizontalPreset));
    outputs.Append(GetDefaultRecordingOutput());
    base::Value::Dict dict;
    dict.Set("version", version());
    dict.Set("outputs", std::move(outputs));
    dict.Set("twitchEnhancedBroadcastOutputMaximumStreamingBitrate", 0);
    dict.Set("twitchEnhancedBroadcastOutputMaximumVideoTracks", 0);
    return dict;
}

} // namespace Orvo
