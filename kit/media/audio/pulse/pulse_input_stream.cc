// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_input_stream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <utility>

#include "base/logging.h"
#include "media/base/audio_bus.h"
#include "media/base/audio_sample_types.h"

namespace media {

PulseAudioInputStream::PulseAudioInputStream(const AudioParameters& params)
    : params_(params), connection_("PulseAudioInput"), block_(AudioBus::Create(params)) {}

// static
std::unique_ptr<PulseAudioInputStream> PulseAudioInputStream::Open(const std::string& source_name,
                                                                   const AudioParameters& params,
                                                                   base::TimeDelta timeout) {
  if (!params.IsValid())
    return nullptr;
  const base::TimeTicks deadline = base::TimeTicks::Now() + timeout;
  std::unique_ptr<PulseAudioInputStream> stream(new PulseAudioInputStream(params));
  if (!stream->connection_.Connect(deadline, "Audio capture"))
    return nullptr;
  PulseConnection::Lock lock(stream->connection_);
  pa_sample_spec spec;
  spec.format = PA_SAMPLE_FLOAT32LE;
  spec.rate = static_cast<uint32_t>(params.sample_rate());
  spec.channels = static_cast<uint8_t>(params.channels());
  pa_channel_map map;
  pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
  stream->stream_ = pa_stream_new(stream->connection_.context(), "Capture", &spec, &map);
  if (!stream->stream_)
    return nullptr;
  pa_stream_set_state_callback(stream->stream_, &OnStreamState, stream.get());
  pa_stream_set_read_callback(stream->stream_, &OnRead, stream.get());
  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = static_cast<uint32_t>(-1);
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(params.GetBytesPerBuffer(kSampleFormatF32));
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                    PA_STREAM_START_CORKED | PA_STREAM_DONT_MOVE);
  if (pa_stream_connect_record(stream->stream_, source_name.c_str(), &attr, flags) < 0) {
    LOG(WARNING) << "Audio capture: cannot record from \"" << source_name
                 << "\": " << pa_strerror(pa_context_errno(stream->connection_.context()));
    return nullptr;
  }
  pa_stream* raw = stream->stream_;
  auto settled = [raw] {
    const pa_stream_state_t state = pa_stream_get_state(raw);
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
  };
  if (!stream->connection_.WaitUntil(settled, deadline) ||
      pa_stream_get_state(raw) != PA_STREAM_READY) {
    LOG(WARNING) << "Audio capture: the source \"" << source_name << "\" did not open";
    return nullptr;
  }
  return stream;
}

PulseAudioInputStream::~PulseAudioInputStream() {
  Stop();
  PulseConnection::Lock lock(connection_);
  if (stream_) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
}

void PulseAudioInputStream::Start(DataCallback on_data, ErrorCallback on_error) {
  PulseConnection::Lock lock(connection_);
  on_data_ = std::move(on_data);
  on_error_ = std::move(on_error);
  running_ = true;
  block_frames_ = 0;
  pa_operation* operation = pa_stream_cork(stream_, 0, nullptr, nullptr);
  if (operation)
    pa_operation_unref(operation);
}

void PulseAudioInputStream::Stop() {
  PulseConnection::Lock lock(connection_);
  if (!running_)
    return;
  running_ = false;
  on_data_.Reset();
  on_error_.Reset();
  if (stream_) {
    pa_operation* operation = pa_stream_cork(stream_, 1, nullptr, nullptr);
    if (operation)
      pa_operation_unref(operation);
  }
}

// static
void PulseAudioInputStream::OnStreamState(pa_stream* stream, void* self) {
  auto* me = static_cast<PulseAudioInputStream*>(self);
  me->connection_.Signal();
  const pa_stream_state_t state = pa_stream_get_state(stream);
  if (me->running_ && !me->error_reported_ &&
      (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)) {
    me->error_reported_ = true;
    if (me->on_error_)
      me->on_error_.Run("The audio source was lost.");
  }
}

// static
void PulseAudioInputStream::OnRead(pa_stream*, size_t, void* self) {
  static_cast<PulseAudioInputStream*>(self)->Read();
}

void PulseAudioInputStream::Read() {
  const int channels = params_.channels();
  const void* data = nullptr;
  size_t bytes = 0;
  while (pa_stream_readable_size(stream_) > 0) {
    if (pa_stream_peek(stream_, &data, &bytes) < 0 || bytes == 0)
      return;
    const int frames = static_cast<int>(bytes / (sizeof(float) * channels));
    const auto* samples = static_cast<const float*>(data);
    for (int i = 0; i < frames && running_; ++i) {
      for (int c = 0; c < channels; ++c) {
        // A hole in the stream reads as silence.
        block_->channel(c)[block_frames_] = samples ? samples[i * channels + c] : 0.0f;
      }
      if (++block_frames_ == block_->frames()) {
        block_frames_ = 0;
        if (on_data_)
          on_data_.Run(*block_, base::TimeTicks::Now());
      }
    }
    pa_stream_drop(stream_);
  }
}

}  // namespace media
