// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/mediastream/web_audio_media_stream_audio_sink.h"

#include <cmath>

#include "base/check.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"

namespace blink {
namespace {

// Log the first of a kind and then every this many, so a drifting clock
// shows in the log without flooding it (one a second at 20 ms blocks).
constexpr int64_t kLogEvery = 50;

bool ShouldLog(int64_t count) {
  return count == 1 || count % kLogEvery == 0;
}

}  // namespace

WebAudioMediaStreamAudioSink::WebAudioMediaStreamAudioSink() = default;

WebAudioMediaStreamAudioSink::~WebAudioMediaStreamAudioSink() {
  std::lock_guard<std::mutex> locked(lock_);
  if (converter_) {
    converter_->RemoveInput(this);
  }
}

void WebAudioMediaStreamAudioSink::Initialize(const media::AudioParameters& source,
                                              const media::AudioParameters& output,
                                              base::TimeDelta platform_buffer_duration) {
  CHECK(source.IsValid()) << "input_params.IsValid()";
  CHECK(output.IsValid()) << "output_params.IsValid()";
  CHECK(platform_buffer_duration > base::TimeDelta()) << "platform_buffer_duration > base::TimeDelta()";
  std::lock_guard<std::mutex> locked(lock_);
  source_params_ = source;
  if (converter_) {
    converter_->RemoveInput(this);
  }
  converter_ = std::make_unique<media::AudioConverter>(source, output, /*disable_fifo=*/false);
  converter_->AddInput(this);
  converter_->PrimeWithSilence();
  // Room for five platform buffers' worth of whole captured blocks.
  const double blocks = std::ceil(platform_buffer_duration.InMicrosecondsF() /
                                  source.GetBufferDuration().InMicrosecondsF());
  const int capacity = static_cast<int>(5 * blocks * source.frames_per_buffer());
  fifo_ = std::make_unique<media::AudioFifo>(source.channels(), capacity);
}

void WebAudioMediaStreamAudioSink::OnData(const media::AudioBus& bus, base::TimeTicks) {
  TRACE_EVENT2("disabled-by-default-mediastream", "WebAudioMediaStreamAudioSink::OnData", "this",
               reinterpret_cast<uintptr_t>(this), "frames", bus.frames());
  std::lock_guard<std::mutex> locked(lock_);
  if (!started_ || !fifo_) {
    if (ShouldLog(++dropped_blocks_)) {
      VLOG(1) << "Captured audio block dropped before rendering started (" << dropped_blocks_ << " dropped)";
    }
    return;
  }
  CHECK(bus.channels() == source_params_.channels()) << "audio_bus.channels() == source_params_.channels()";
  CHECK(bus.frames() == source_params_.frames_per_buffer())
      << "audio_bus.frames() == source_params_.frames_per_buffer()";
  if (fifo_->frames() + bus.frames() > fifo_->max_frames()) {
    TRACE_EVENT_INSTANT0("disabled-by-default-mediastream", "WebAudioMediaStreamAudioSink::OnData FIFO full",
                         TRACE_EVENT_SCOPE_THREAD);
    if (ShouldLog(++dropped_blocks_)) {
      LOG(WARNING) << "Captured audio FIFO full: block dropped (" << dropped_blocks_
                   << " dropped); capture runs ahead of rendering";
    }
    return;
  }
  fifo_->Push(&bus);
}

void WebAudioMediaStreamAudioSink::ProvideInput(media::AudioBus* output) {
  TRACE_EVENT2("disabled-by-default-mediastream", "WebAudioMediaStreamAudioSink::ProvideInput", "this",
               reinterpret_cast<uintptr_t>(this), "frames", output->frames());
  std::lock_guard<std::mutex> locked(lock_);
  started_ = true;
  if (!converter_) {
    output->Zero();
    return;
  }
  converter_->Convert(output);
}

double WebAudioMediaStreamAudioSink::ProvideInput(media::AudioBus* bus, uint32_t, const media::AudioGlitchInfo&) {
  // Runs inside Convert(), with the lock held.
  if (fifo_->frames() < bus->frames()) {
    bus->Zero();
    if (ShouldLog(++padded_requests_)) {
      LOG(WARNING) << "Captured audio FIFO short by " << bus->frames() - fifo_->frames()
                   << " frames: padded with silence (" << padded_requests_
                   << " padded); rendering runs ahead of capture";
    }
    return 1.0;
  }
  fifo_->Consume(bus, 0, bus->frames());
  return 1.0;
}

int64_t WebAudioMediaStreamAudioSink::dropped_blocks() const {
  std::lock_guard<std::mutex> locked(lock_);
  return dropped_blocks_;
}

int64_t WebAudioMediaStreamAudioSink::padded_requests() const {
  std::lock_guard<std::mutex> locked(lock_);
  return padded_requests_;
}

int WebAudioMediaStreamAudioSink::fifo_capacity() const {
  std::lock_guard<std::mutex> locked(lock_);
  return fifo_ ? fifo_->max_frames() : 0;
}

}  // namespace blink
