// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_MEDIASTREAM_WEB_AUDIO_MEDIA_STREAM_AUDIO_SINK_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_MEDIASTREAM_WEB_AUDIO_MEDIA_STREAM_AUDIO_SINK_H_

// The FIFO and rate converter between a capture thread and the render
// thread: captured blocks are queued whole, and each render quantum is
// converted out of the queue at the context's rate. Nothing is queued before
// the render side first pulls. There is no clock-drift correction: a full
// FIFO drops the whole block, an empty one pads the request with silence;
// both are counted and logged, so drift between the clocks shows.
// Threading: OnData on the capture thread, ProvideInput on the render
// thread, Initialize on the main thread; one lock guards everything and is
// held through a whole conversion (the converter's callbacks included).

#include <cstdint>
#include <memory>
#include <mutex>

#include "base/time/time.h"
#include "media/base/audio_converter.h"
#include "media/base/audio_fifo.h"
#include "media/base/audio_parameters.h"

namespace blink {

class WebAudioMediaStreamAudioSink final : public media::AudioConverter::InputCallback {
 public:
  WebAudioMediaStreamAudioSink();
  ~WebAudioMediaStreamAudioSink() override;

  // Parameters must be valid and the platform buffer duration positive.
  void Initialize(const media::AudioParameters& source, const media::AudioParameters& output,
                  base::TimeDelta platform_buffer_duration);
  void OnData(const media::AudioBus& bus, base::TimeTicks capture_time);
  // Fills one render quantum.
  void ProvideInput(media::AudioBus* output);

  // Blocks dropped (pushed before the first pull, or into a full FIFO) and
  // converter requests padded with silence, since the sink was made.
  int64_t dropped_blocks() const;
  int64_t padded_requests() const;
  int fifo_capacity() const;

 private:
  // media::AudioConverter::InputCallback:
  double ProvideInput(media::AudioBus* bus, uint32_t frames_delayed, const media::AudioGlitchInfo& glitch_info) override;

  mutable std::mutex lock_;
  std::unique_ptr<media::AudioConverter> converter_;
  std::unique_ptr<media::AudioFifo> fifo_;
  bool started_ = false;
  media::AudioParameters source_params_;
  int64_t dropped_blocks_ = 0;
  int64_t padded_requests_ = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_MEDIASTREAM_WEB_AUDIO_MEDIA_STREAM_AUDIO_SINK_H_
