// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_RENDERER_SINK_H_
#define MEDIA_BASE_AUDIO_RENDERER_SINK_H_

// The callback through which an output stream asks for audio.

#include "base/time/time.h"
#include "media/base/audio_glitch_info.h"

namespace media {

class AudioBus;

class AudioRendererSink {
 public:
  class RenderCallback {
   public:
    // Fills `dest` (all its frames); `delay` is how long until its first
    // frame is heard, measured at `delay_timestamp`. Returns the frames
    // written; runs on the stream's own (realtime) thread.
    virtual int Render(base::TimeDelta delay,
                       base::TimeTicks delay_timestamp,
                       const AudioGlitchInfo& glitch_info,
                       AudioBus* dest) = 0;
    // The stream failed; no more Render calls follow from it.
    virtual void OnRenderError() = 0;

   protected:
    virtual ~RenderCallback() = default;
  };
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_RENDERER_SINK_H_
