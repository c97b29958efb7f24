// Copyright Orvo Studio authors.
// The upgrade steps of the preferences dictionary, from format 0 to the
// current 7. Each step works on plain dictionary values only; keys missing
// or of another type are passed over, never an error.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>

#include "Backend/Output.h"
#include "Model/EncoderOptions.h"
#include "Model/OutputAudioTrackDescription.h"
#include "Model/OutputDescriptionsModel.h"
#include "Model/OutputVideoTrackDescription.h"
#include "Model/UserPrefs.h"
#include "base/check.h"
#include "base/functional/callback_helpers.h"
#include "base/json/values_util.h"
#include "base/unguessable_token.h"

namespace Orvo {

namespace {

constexpr char kOutputsPath[] = "output.outputDescriptions.outputs";
constexpr char kIntegrationsPath[] = "integrations.items";
constexpr char kEncoderOptionsPath[] = "output.encoderOptions";
// The stream server host names that make a version-1 streaming output the
// platform's: its global ingest, and every host of its contribution domain.
constexpr std::string_view kTwitchGlobalIngestHost = "live.twitch.tv";
constexpr std::string_view kTwitchContributionSuffix = ".contribute.live-video.net";

base::Value NewId() { return base::UnguessableTokenToValue(base::UnguessableToken::Create()); }

// Where a version-1 file without a usable recording folder records to: the
// outputs' default folder (the migration creates no folder).
std::string DefaultRecordingDirUrl() { return Output::DefaultRecordingDirUrl().toStdString(); }

// Whether the ingest at `url` takes a second, VOD-only audio track. The
// outputs decide this for live streams; the migration needs only the
// endpoints a file of those versions can name.
bool EndpointSupportsVOD(std::string_view url)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRules { {
        { "rtmp:", kTwitchContributionSuffix.substr(1) },
        { "rtmp:", "/icanhazvodtrack" },
        { "rtmps:", "/icanhazvodtrack" },
    } };
    if (!QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode)
             .isValid())
        return false;
    for (const auto& [prefix, marker] : kRules) {
        if (url.starts_with(prefix)
            && (marker.empty() || url.find(marker) != std::string_view::npos))
            return true;
    }
    return false;
}

// "Master" and "VOD" were the names of the first two audio sources.
std::optional<std::string> MigrateOldAudioSources(std::string_view source)
{
    if (source == "Master")
        return "Source0";
    if (source == "VOD")
        return "Source1";
    return std::nullopt;
}

template <typename Enum> std::optional<Enum> EnumFromKey(const std::string* key)
{
    if (!key)
        return std::nullopt;
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    bool ok = false;
    const int value = meta.keyToValue(key->c_str(), &ok);
    return ok ? std::optional<Enum>(static_cast<Enum>(value)) : std::nullopt;
}

base::Value::List* OutputsList(base::Value::Dict* dict)
{
    base::Value* outputs = dict->FindByDottedPath(kOutputsPath);
    return outputs && outputs->is_list() ? &outputs->GetList() : nullptr;
}

// A version-3 output entry given tracks made from the shared encoder
// options (absent: the track defaults).
void ConvertOutput(base::Value::Dict& output, const base::Value::Dict* options, bool isStream)
{
    auto audio
        = OutputAudioTrackDescription::Create(base::UnguessableToken::Create(), base::DoNothing());
    audio->SetSource(OutputAudioTrackDescription::Source::Source0);
    audio->SetName(QStringLiteral("Audio"));
    if (options) {
        if (std::optional<int> bitrate
            = options->FindInt(EncoderOptions::DictKeys::V4::kAudioBitrate))
            audio->SetBitrate(*bitrate);
    }
    audio->SetCodec(OutputAudioTrackDescription::AudioCodec::AAC);
    base::Value::List audioTracks;
    audioTracks.Append(audio->toDict(/*withId=*/true));
    const std::string* uri = output.FindString("uri");
    if (isStream && uri && EndpointSupportsVOD(*uri)) {
        audio->SetSource(OutputAudioTrackDescription::Source::Source1);
        audio->SetName(QStringLiteral("VOD Track"));
        base::Value::Dict vod = audio->toDict(/*withId=*/false);
        vod.Set("id", NewId());
        audioTracks.Append(std::move(vod));
    }
    output.Set("audioTracks", std::move(audioTracks));

    using Video = OutputVideoTrackDescription;
    auto video = Video::Create(base::UnguessableToken::Create(), base::DoNothing());
    video->SetName(QStringLiteral("Video"));
    video->SetSource(Video::VideoSource::HORIZONTAL);
    if (options) {
        namespace Keys = EncoderOptions::DictKeys::V4;
        if (std::optional<int> peak = options->FindInt(Keys::kPeakBitrate))
            video->SetPeakBitrate(*peak);
        if (std::optional<int> target = options->FindInt(Keys::kTargetBitrate))
            video->SetTargetBitrate(*target);
        if (std::optional<double> interval = options->FindDouble(Keys::kKeyFrameInterval))
            video->SetKeyFrameIntervalSeconds(*interval);
        // Only the encoders of that time; a later kind keeps the default.
        if (auto encoder = EnumFromKey<Video::VideoEncoder>(options->FindString(Keys::kEncoder));
            encoder && *encoder != Video::VideoEncoder::AMDHardwareEncoder)
            video->SetEncoder(*encoder);
        if (auto mode = EnumFromKey<Video::LatencyMode>(options->FindString(Keys::kLatencyMode)))
            video->SetLatencyMode(*mode);
        if (auto preset
            = EnumFromKey<Video::EncoderPreset>(options->FindString(Keys::kQualityPreset)))
            video->SetQualityPreset(*preset);
    }
    base::Value::List videoTracks;
    videoTracks.Append(video->toDict(/*withId=*/true));
    output.Set("videoTracks", std::move(videoTracks));
}

// The recording's tracks copied into a preset: its one audio track twice
// (the second as the VOD track), its video tracks, all under new identifiers.
void CopyTracksInto(base::Value::Dict& preset, const base::Value::Dict& recording, bool vertical)
{
    base::Value::List audioTracks;
    const base::Value::List* recordingAudio = recording.FindList("audioTracks");
    // A recording without exactly one audio track (the default preset put in
    // a missing recording's place holds two) gives its first, or none.
    const base::Value::Dict* audio
        = recordingAudio && !recordingAudio->empty() ? (*recordingAudio)[0].GetIfDict() : nullptr;
    if (audio) {
        base::Value::Dict main = audio->Clone();
        main.Set("id", NewId());
        base::Value::Dict vod = audio->Clone();
        vod.Set("id", NewId());
        vod.Set("name", "VOD Track");
        vod.Set("source", "Source1");
        audioTracks.Append(std::move(main));
        audioTracks.Append(std::move(vod));
    }
    preset.Set("audioTracks", std::move(audioTracks));
    base::Value::List videoTracks;
    if (const base::Value::List* recordingVideo = recording.FindList("videoTracks")) {
        for (const base::Value& track : *recordingVideo) {
            if (!track.is_dict())
                continue;
            base::Value::Dict copy = track.GetDict().Clone();
            copy.Set("id", NewId());
            if (vertical)
                copy.Set("source", "VERTICAL");
            videoTracks.Append(std::move(copy));
        }
    }
    preset.Set("videoTracks", std::move(videoTracks));
}

void RenewTrackIds(base::Value::Dict& output, const char* key)
{
    if (base::Value::List* tracks = output.FindList(key)) {
        for (base::Value& track : *tracks) {
            if (track.is_dict())
                track.GetDict().Set("id", NewId());
        }
    }
}

base::Value::List DefaultOutputs()
{
    base::Value::Dict defaults = OutputDescriptionsModel::GetDefaultDict();
    base::Value::List* outputs = defaults.FindList("outputs");
    CHECK(outputs && outputs->size() >= 2) << "The default outputs hold both presets";
    CHECK((*outputs)[0].is_dict() && (*outputs)[0].GetDict().FindString("id"));
    return std::move(*outputs);
}

} // namespace

void UserPrefs::migrate(int storedVersion, base::Value::Dict* dict) const
{
    if (storedVersion < 0 || storedVersion > 6)
        return;
    using Step = void (UserPrefs::*)(base::Value::Dict*) const;
    static constexpr Step kSteps[] = { &UserPrefs::migrateV0ToV1, &UserPrefs::migrateV1ToV2,
        &UserPrefs::migrateV2ToV3, &UserPrefs::migrateV3ToV4, &UserPrefs::migrateV4ToV5,
        &UserPrefs::migrateV5ToV6, &UserPrefs::migrateV6ToV7 };
    static_assert(std::size(kSteps) == kVersion);
    for (int step = storedVersion; step < kVersion; ++step)
        (this->*kSteps[step])(dict);
}

void UserPrefs::migrateV0ToV1(base::Value::Dict* dict) const
{
    if (base::Value::Dict* device = dict->FindDictByDottedPath("output.audioDevice"))
        device->Set("isInputDevice", false);
}

void UserPrefs::migrateV1ToV2(base::Value::Dict* dict) const
{
    base::Value::Dict recording;
    recording.Set("autoStart", true);
    recording.Set("name", "Default recording output");
    recording.Set("outputType", "Recording");
    const std::string* folder = dict->FindStringByDottedPath("output.record.outputDirectory");
    std::string uri;
    if (!folder || folder->empty())
        uri = DefaultRecordingDirUrl();
    else if (folder->starts_with("file:/"))
        uri = *folder;
    else if (folder->find("://") != std::string::npos)
        uri = DefaultRecordingDirUrl();
    else
        uri = QUrl::fromLocalFile(QString::fromStdString(*folder)).toString().toStdString();
    recording.Set("uri", uri);
    recording.Set("streamKey", "");
    if (const std::string* format = dict->FindStringByDottedPath("output.record.videoFormat"))
        recording.Set("videoFormat", *format);

    base::Value::Dict streaming;
    streaming.Set("autoStart", true);
    streaming.Set("name", "Default streaming output");
    streaming.Set("outputType", "Stream");
    if (const std::string* server = dict->FindStringByDottedPath("output.stream.server")) {
        streaming.Set("uri", *server);
        const QUrl url(QString::fromStdString(*server), QUrl::TolerantMode);
        const std::string host = url.host(QUrl::FullyDecoded).toStdString();
        if (url.isValid()
            && (host == kTwitchGlobalIngestHost || host.ends_with(kTwitchContributionSuffix)))
            streaming.Set("name", "Twitch");
    }
    dict->RemoveByDottedPath("output.stream.server");
    if (const std::string* key = dict->FindStringByDottedPath("output.stream.key"))
        streaming.Set("streamKey", *key);
    dict->RemoveByDottedPath("output.stream.key");
    streaming.Set("videoFormat", "FLV");

    dict->RemoveByDottedPath("output.record");
    base::Value::List outputs;
    outputs.Append(std::move(recording));
    outputs.Append(std::move(streaming));
    dict->SetByDottedPath(kOutputsPath, std::move(outputs));
    if (const base::Value::Dict* stream = dict->FindDictByDottedPath("output.stream"))
        dict->SetByDottedPath(kEncoderOptionsPath, stream->Clone());
    for (const char* key :
        { "output.stream", "output.sceneWidth", "output.sceneHeight", "output.frameRate" })
        dict->RemoveByDottedPath(key);
}

void UserPrefs::migrateV2ToV3(base::Value::Dict* dict) const
{
    std::string username;
    if (const base::Value::Dict* twitch = dict->FindDictByDottedPath("integrations.twitch")) {
        if (const std::string* name = twitch->FindString("username"))
            username = *name;
    }
    dict->RemoveByDottedPath("integrations.twitch");
    base::Value::List* outputs = OutputsList(dict);
    if (!outputs)
        return;
    for (base::Value& entry : *outputs) {
        const std::string* subtype
            = entry.is_dict() ? entry.GetDict().FindString("subtype") : nullptr;
        if (!subtype || *subtype != "TwitchRTMPStreamOutput")
            continue;
        const base::Value id = NewId();
        entry.GetDict().Set("integrationId", id.Clone());
        base::Value::Dict integration;
        integration.Set("id", id.Clone());
        integration.Set("platform", "TWITCH");
        integration.Set("provider", "ziz");
        integration.Set("username", username);
        integration.Set("version", 0);
        base::Value::List items;
        items.Append(std::move(integration));
        dict->SetByDottedPath(kIntegrationsPath, std::move(items));
        return;
    }
}

void UserPrefs::migrateV3ToV4(base::Value::Dict* dict) const
{
    std::optional<base::Value::Dict> options;
    if (const base::Value::Dict* stored = dict->FindDictByDottedPath(kEncoderOptionsPath)) {
        options = stored->Clone();
        EncoderOptions::Migrate(*options);
        namespace Keys = EncoderOptions::DictKeys::V4;
        if (const base::Value* width = options->Find(Keys::kFrameWidth); width && width->is_int())
            dict->SetByDottedPath("output.horizontalSceneWidth", width->GetInt());
        if (const base::Value* height = options->Find(Keys::kFrameHeight);
            height && height->is_int())
            dict->SetByDottedPath("output.horizontalSceneHeight", height->GetInt());
        if (std::optional<double> rate = options->FindDouble(Keys::kFrameRate))
            dict->SetByDottedPath("output.horizontalSceneFrameRate", *rate);
    }
    const base::Value::List defaults = DefaultOutputs();
    base::Value::Dict fallbackRecording = defaults[0].GetDict().Clone();

    base::Value::List* outputs = OutputsList(dict);
    if (!outputs) {
        dict->SetByDottedPath(kOutputsPath, defaults.Clone());
        dict->RemoveByDottedPath(kEncoderOptionsPath);
        return;
    }
    std::optional<base::Value::Dict> recording;
    std::vector<base::Value::Dict> streams;
    for (const base::Value& entry : *outputs) {
        const std::string* type
            = entry.is_dict() ? entry.GetDict().FindString("outputType") : nullptr;
        if (!type)
            continue;
        if (*type == "Recording" && !recording)
            recording = entry.GetDict().Clone();
        else if (*type == "Stream")
            streams.push_back(entry.GetDict().Clone());
    }
    const base::Value::Dict* encoderOptions = options ? &*options : nullptr;
    if (recording)
        ConvertOutput(*recording, encoderOptions, /*isStream=*/false);
    else
        recording = std::move(fallbackRecording);
    for (base::Value::Dict& stream : streams)
        ConvertOutput(stream, encoderOptions, /*isStream=*/true);

    // Each from its own call, so each preset carries identifiers of its own.
    base::Value::Dict horizontal = DefaultOutputs()[0].GetDict().Clone();
    base::Value::Dict vertical = DefaultOutputs()[1].GetDict().Clone();
    CopyTracksInto(horizontal, *recording, /*vertical=*/false);
    CopyTracksInto(vertical, *recording, /*vertical=*/true);
    recording->Set("name", "Recording Output");

    base::Value::Dict clip = recording->Clone();
    clip.Set("name", "Clip Output");
    clip.Set("outputType", "Clipper");
    clip.Set("replayBufferLengthSeconds", 90);
    clip.Set("id", NewId());
    RenewTrackIds(clip, "audioTracks");
    RenewTrackIds(clip, "videoTracks");

    const base::Value syncSource = horizontal.Find("id")->Clone();
    recording->Set("syncSourceId", syncSource.Clone());
    clip.Set("syncSourceId", syncSource.Clone());
    for (base::Value::Dict& stream : streams)
        stream.Set("syncSourceId", syncSource.Clone());

    base::Value::List result;
    result.Append(std::move(horizontal));
    result.Append(std::move(vertical));
    result.Append(std::move(clip));
    result.Append(std::move(*recording));
    for (base::Value::Dict& stream : streams)
        result.Append(std::move(stream));
    dict->SetByDottedPath(kOutputsPath, std::move(result));
    dict->RemoveByDottedPath(kEncoderOptionsPath);
}

void UserPrefs::migrateV4ToV5(base::Value::Dict* dict) const
{
    base::Value::List* outputs = OutputsList(dict);
    if (!outputs)
        return;
    for (base::Value& entry : *outputs) {
        const std::string* type
            = entry.is_dict() ? entry.GetDict().FindString("outputType") : nullptr;
        if (type && *type == "Recording")
            entry.GetDict().Remove("syncSourceId");
    }
}

void UserPrefs::migrateV5ToV6(base::Value::Dict* dict) const
{
    base::Value::List* outputs = OutputsList(dict);
    if (!outputs)
        return;
    for (base::Value& entry : *outputs) {
        base::Value::List* tracks
            = entry.is_dict() ? entry.GetDict().FindList("audioTracks") : nullptr;
        if (!tracks)
            continue;
        for (base::Value& track : *tracks) {
            const std::string* source
                = track.is_dict() ? track.GetDict().FindString("source") : nullptr;
            if (!source)
                continue;
            if (std::optional<std::string> renamed = MigrateOldAudioSources(*source))
                track.GetDict().Set("source", *renamed);
        }
    }
}

void UserPrefs::migrateV6ToV7(base::Value::Dict* dict) const
{
    const base::Value* port = dict->FindByDottedPath("webSocket.port");
    if (port && port->is_int() && port->GetInt() == 44580)
        dict->SetByDottedPath("webSocket.port", 44423);
}

} // namespace Orvo
