// Copyright Orvo Studio authors.
#include "streamcore/test/encoded_media.h"

#include <cmath>
#include <cstdio>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/strings/string_number_conversions.h"
#include "base/values.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/test/encoder_test_util.h"
#include "streamcore/x264_video_encoder.h"

namespace streamcore::test {

namespace {

constexpr gfx::Size kSize(320, 180);
constexpr base::TimeDelta kFrameInterval = base::Microseconds(33333);

std::string QuoteForShell(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted.push_back(c);
  }
  return quoted + "'";
}

int64_t IntField(const base::Value::Dict& dict, const char* key) {
  if (const std::string* text = dict.FindString(key)) {
    int64_t value = 0;
    base::StringToInt64(*text, &value);
    return value;
  }
  if (std::optional<int> value = dict.FindInt(key))
    return *value;
  if (std::optional<double> value = dict.FindDouble(key))
    return static_cast<int64_t>(*value);
  return 0;
}

}  // namespace

EncodedMedia MakeEncodedMedia(int seconds) {
  EncodedMedia media;
  X264VideoEncoder encoder;
  EncoderDriver driver(encoder);
  VideoEncoder::Options options = OptionsFor(kSize, /*source_encoder_id=*/1, 600000);
  options.keyframe_interval = base::Seconds(1);
  CHECK(driver.Initialize(media::H264PROFILE_HIGH, options).is_ok());
  const int frames = seconds * 30;
  for (int i = 0; i < frames; ++i) {
    const base::TimeDelta timestamp = kFrameInterval * i;
    CHECK(driver.Encode(Track(MakeMovingFrame(kSize, i), timestamp), timestamp).is_ok());
  }
  CHECK(driver.Flush().is_ok());
  for (const RecordedOutput& output : driver.outputs()) {
    if (output.output && output.output->data)
      media.video.push_back(output.output);
  }

  const media::AudioParameters params(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                      media::ChannelLayoutConfig::Stereo(), 48000, 480);
  auto aac = AACEncoder::Create(
      2, params, {media::AudioCodec::kAAC, 128000, 2, 48000},
      base::BindRepeating(
          [](EncodedMedia* media, scoped_refptr<const EncodedAudioBuffer> buffer) {
            media->audio.push_back(std::move(buffer));
          },
          &media));
  CHECK(aac.has_value());
  const int buses = seconds * 100;
  for (int b = 0; b < buses; ++b) {
    std::shared_ptr<media::AudioBus> bus = media::AudioBus::Create(2, 480);
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 480; ++i)
        bus->channel(c)[i] = 0.25f * std::sin(2 * M_PI * 440 * (b * 480 + i) / 48000.0);
    }
    (*aac)->Encode(std::move(bus));
  }
  return media;
}

void FeedEncodedMedia(const EncodedMedia& media,
                      Muxer& muxer,
                      int video_tracks,
                      int audio_tracks,
                      std::optional<size_t> limit) {
  size_t v = 0;
  size_t a = 0;
  size_t fed = 0;
  std::optional<base::TimeTicks> first_rendered;
  while ((v < media.video.size() || a < media.audio.size()) && (!limit || fed < *limit)) {
    const bool video_next =
        v < media.video.size() &&
        (a >= media.audio.size() ||
         media.video[v]->presentation_timestamp <= media.audio[a]->timestamp);
    if (video_next) {
      auto tracker = base::MakeRefCounted<FrameTracker>();
      tracker->frame_rendered();
      if (!first_rendered)
        first_rendered = tracker->frame_rendered_timestamp();
      for (int t = 0; t < video_tracks; ++t)
        muxer.OnEncodedVideo(media.video[v], t == 0 ? tracker : tracker->fork(),
                             IdType<Muxer>::FromUnsafeValue(t));
      ++v;
    } else {
      const EncodedAudioBuffer& source = *media.audio[a];
      auto copy = base::MakeRefCounted<EncodedAudioBuffer>();
      copy->params = source.params;
      copy->options = source.options;
      copy->data = source.data;
      copy->extra_data = source.extra_data;
      copy->timestamp = source.timestamp;
      copy->duration = source.duration;
      copy->packet_pts = source.packet_pts;
      copy->packet_dts = source.packet_dts;
      copy->source_encoder_id = source.source_encoder_id;
      copy->encode_time = first_rendered.value_or(base::TimeTicks::Now()) +
                          base::Milliseconds(1) + source.timestamp;
      for (int t = 0; t < audio_tracks; ++t)
        muxer.OnEncodedAudio(copy, IdType<Muxer>::FromUnsafeValue(t));
      ++a;
    }
    ++fed;
  }
}

const ProbedStream* ProbeResult::Find(const std::string& codec_type) const {
  for (const ProbedStream& stream : streams) {
    if (stream.codec_type == codec_type)
      return &stream;
  }
  return nullptr;
}

ProbeResult Probe(const std::string& path_or_url) {
  ProbeResult result;
  const std::string command = "ffprobe -v error -show_format -show_streams -show_packets -of json " +
                              QuoteForShell(path_or_url) + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return result;
  std::string output;
  char buffer[65536];
  size_t read;
  while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
    output.append(buffer, read);
  pclose(pipe);
  std::optional<base::Value::Dict> json = base::JSONReader::ReadDict(output);
  if (!json)
    return result;
  if (const std::string* name = json->FindStringByDottedPath("format.format_name"))
    result.format_name = *name;
  if (const base::Value::List* streams = json->FindList("streams")) {
    for (const base::Value& value : *streams) {
      const base::Value::Dict& dict = value.GetDict();
      ProbedStream stream;
      if (const std::string* type = dict.FindString("codec_type"))
        stream.codec_type = *type;
      if (const std::string* codec = dict.FindString("codec_name"))
        stream.codec_name = *codec;
      stream.width = static_cast<int>(IntField(dict, "width"));
      stream.height = static_cast<int>(IntField(dict, "height"));
      stream.sample_rate = static_cast<int>(IntField(dict, "sample_rate"));
      stream.channels = static_cast<int>(IntField(dict, "channels"));
      result.streams.push_back(std::move(stream));
    }
  }
  if (const base::Value::List* packets = json->FindList("packets")) {
    for (const base::Value& value : *packets) {
      const base::Value::Dict& dict = value.GetDict();
      const int64_t index = IntField(dict, "stream_index");
      if (index < 0 || static_cast<size_t>(index) >= result.streams.size())
        continue;
      ProbedStream& stream = result.streams[index];
      stream.pts.push_back(IntField(dict, "pts"));
      stream.dts.push_back(IntField(dict, "dts"));
      double seconds = 0;
      if (const std::string* text = dict.FindString("pts_time"))
        base::StringToDouble(*text, &seconds);
      stream.pts_seconds.push_back(seconds);
      const std::string* flags = dict.FindString("flags");
      stream.keyframe.push_back(flags && flags->find('K') != std::string::npos);
    }
  }
  result.ok = !result.streams.empty();
  return result;
}

}  // namespace streamcore::test
