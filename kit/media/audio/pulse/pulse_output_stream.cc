// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_output_stream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

#include "base/check.h"
#include "base/logging.h"
#include "media/audio/pulse/pulse_connection.h"
#include "media/base/audio_bus.h"
#include "media/base/audio_sample_types.h"

namespace media {

PulseAudioOutputStream::PulseAudioOutputStream(const AudioParameters& params,
                                               AudioRendererSink::RenderCallback* callback)
    : params_(params), callback_(callback), audio_bus_(AudioBus::Create(params)) {}

// static
std::unique_ptr<PulseAudioOutputStream> PulseAudioOutputStream::Open(
    const std::string& device_id,
    const AudioParameters& params,
    AudioRendererSink::RenderCallback* callback,
    base::TimeDelta timeout) {
  CHECK(callback);
  if (!params.IsValid()) {
    LOG(ERROR) << "PulseAudio output: invalid parameters " << params.AsHumanReadableString();
    return nullptr;
  }
  std::unique_ptr<PulseAudioOutputStream> stream(new PulseAudioOutputStream(params, callback));
  if (!stream->Connect(device_id, timeout)) {
    return nullptr;
  }
  return stream;
}

template <typename Predicate>
bool PulseAudioOutputStream::WaitUntil(Predicate done, base::TimeTicks deadline) {
  while (!done()) {
    if (!WaitOnPulseMainloopOnce(mainloop_, deadline)) {
      return false;
    }
  }
  return true;
}

bool PulseAudioOutputStream::Connect(const std::string& device_id, base::TimeDelta timeout) {
  const base::TimeTicks deadline = base::TimeTicks::Now() + timeout;
  mainloop_ = pa_threaded_mainloop_new();
  CHECK(mainloop_);
  pa_threaded_mainloop_set_name(mainloop_, "PulseAudioOutput");
  if (pa_threaded_mainloop_start(mainloop_) < 0) {
    LOG(ERROR) << "PulseAudio output: the main loop did not start";
    return false;
  }
  pa_threaded_mainloop_lock(mainloop_);
  context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), kPulseApplicationName);
  pa_context_set_state_callback(context_, &OnContextState, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    LOG(ERROR) << "PulseAudio output: cannot connect to the server: "
               << pa_strerror(pa_context_errno(context_));
    pa_threaded_mainloop_unlock(mainloop_);
    return false;
  }
  auto context_settled = [this] {
    const pa_context_state_t state = pa_context_get_state(context_);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  };
  if (!WaitUntil(context_settled, deadline) || pa_context_get_state(context_) != PA_CONTEXT_READY) {
    LOG(ERROR) << "PulseAudio output: no server connection: "
               << (context_settled() ? pa_strerror(pa_context_errno(context_)) : "timed out");
    pa_threaded_mainloop_unlock(mainloop_);
    return false;
  }

  pa_sample_spec spec;
  spec.format = PA_SAMPLE_FLOAT32LE;
  spec.rate = static_cast<uint32_t>(params_.sample_rate());
  spec.channels = static_cast<uint8_t>(params_.channels());
  pa_channel_map map;
  pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
  stream_ = pa_stream_new(context_, "Playback", &spec, &map);
  if (!stream_) {
    LOG(ERROR) << "PulseAudio output: cannot create a stream: "
               << pa_strerror(pa_context_errno(context_));
    pa_threaded_mainloop_unlock(mainloop_);
    return false;
  }
  pa_stream_set_state_callback(stream_, &OnStreamState, this);
  pa_stream_set_write_callback(stream_, &OnWriteRequest, this);

  const uint32_t buffer_bytes = static_cast<uint32_t>(params_.GetBytesPerBuffer(kSampleFormatF32));
  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = 2 * buffer_bytes;  // About two buffers deep.
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = buffer_bytes;
  attr.fragsize = static_cast<uint32_t>(-1);
  const char* sink = (device_id.empty() || device_id == "default") ? nullptr : device_id.c_str();
  const auto flags =
      static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY |
                                     PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_START_CORKED);
  if (pa_stream_connect_playback(stream_, sink, &attr, flags, nullptr, nullptr) < 0) {
    LOG(ERROR) << "PulseAudio output: cannot connect the stream: "
               << pa_strerror(pa_context_errno(context_));
    pa_threaded_mainloop_unlock(mainloop_);
    return false;
  }
  auto stream_settled = [this] {
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
  };
  if (!WaitUntil(stream_settled, deadline) || pa_stream_get_state(stream_) != PA_STREAM_READY) {
    LOG(ERROR) << "PulseAudio output: the stream did not start on sink \""
               << (sink ? sink : "default") << "\": "
               << (stream_settled() ? pa_strerror(pa_context_errno(context_)) : "timed out");
    pa_threaded_mainloop_unlock(mainloop_);
    return false;
  }
  pa_threaded_mainloop_unlock(mainloop_);
  return true;
}

PulseAudioOutputStream::~PulseAudioOutputStream() {
  if (!mainloop_) {
    return;
  }
  pa_threaded_mainloop_lock(mainloop_);
  if (stream_) {
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_threaded_mainloop_unlock(mainloop_);
  // Joins the loop's thread: no callback runs after this.
  pa_threaded_mainloop_stop(mainloop_);
  pa_threaded_mainloop_free(mainloop_);
}

void PulseAudioOutputStream::Cork(bool cork) {
  pa_threaded_mainloop_lock(mainloop_);
  if (stream_ && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) {
    // Not waited for: the server answers on its own time.
    if (pa_operation* op = pa_stream_cork(stream_, cork ? 1 : 0, nullptr, nullptr)) {
      pa_operation_unref(op);
    }
  }
  pa_threaded_mainloop_unlock(mainloop_);
}

void PulseAudioOutputStream::Play() {
  Cork(false);
}

void PulseAudioOutputStream::Pause() {
  Cork(true);
}

// static
void PulseAudioOutputStream::OnContextState(pa_context* context, void* raw_self) {
  auto* self = static_cast<PulseAudioOutputStream*>(raw_self);
  if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) && self->stream_ &&
      !self->error_reported_.exchange(true)) {
    self->callback_->OnRenderError();
  }
  pa_threaded_mainloop_signal(self->mainloop_, 0);
}

// static
void PulseAudioOutputStream::OnStreamState(pa_stream* stream, void* raw_self) {
  auto* self = static_cast<PulseAudioOutputStream*>(raw_self);
  const pa_stream_state_t state = pa_stream_get_state(stream);
  if (state == PA_STREAM_FAILED && !self->error_reported_.exchange(true)) {
    self->callback_->OnRenderError();
  }
  pa_threaded_mainloop_signal(self->mainloop_, 0);
}

// static
void PulseAudioOutputStream::OnWriteRequest(pa_stream*, size_t nbytes, void* raw_self) {
  static_cast<PulseAudioOutputStream*>(raw_self)->FulfilWriteRequest(nbytes);
}

void PulseAudioOutputStream::FulfilWriteRequest(size_t nbytes) {
  const size_t bytes_per_frame = static_cast<size_t>(params_.GetBytesPerFrame(kSampleFormatF32));
  const size_t buffer_bytes = bytes_per_frame * audio_bus_->frames();
  // Whole buffers only, at least one per request.
  size_t buffers = std::max<size_t>(1, nbytes / buffer_bytes);
  while (buffers--) {
    pa_usec_t latency_us = 0;
    int negative = 0;
    base::TimeDelta delay;
    if (pa_stream_get_latency(stream_, &latency_us, &negative) == 0 && !negative) {
      delay = base::Microseconds(static_cast<int64_t>(latency_us));
    }
    void* data = nullptr;
    size_t size = buffer_bytes;
    if (pa_stream_begin_write(stream_, &data, &size) < 0 || size < buffer_bytes) {
      if (data) {
        pa_stream_cancel_write(stream_);
      }
      return;
    }
    // The callback may leave the bus alone; what it held last time must not
    // play again.
    audio_bus_->Zero();
    callback_->Render(delay, base::TimeTicks::Now(), AudioGlitchInfo(), audio_bus_.get());
    audio_bus_->ToInterleaved<Float32SampleTypeTraits>(audio_bus_->frames(),
                                                       static_cast<float*>(data));
    pa_stream_write(stream_, data, buffer_bytes, nullptr, 0, PA_SEEK_RELATIVE);
  }
}

}  // namespace media
