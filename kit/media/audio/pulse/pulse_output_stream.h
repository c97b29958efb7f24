// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_PULSE_PULSE_OUTPUT_STREAM_H_
#define MEDIA_AUDIO_PULSE_PULSE_OUTPUT_STREAM_H_

// One playback stream on the PulseAudio server: 32-bit float samples in the
// parameters' channel count and rate, about two buffers deep (target length
// 2 × frames per buffer, refilled a buffer at a time). The server's stream
// thread (a threaded main loop of its own) asks the render callback for one
// buffer of frames per buffer frames at a time and writes it interleaved.
//
// Guarantees: Open() never waits longer than its time-out (connection and
// stream set-up each); a server that goes away later reports
// OnRenderError() once and the stream falls silent. Play() and Pause() never
// wait for the server.
// Threading: Open, Play, Pause and destruction on one sequence; the render
// callback runs on the stream's own thread, "PulseAudioOutput" no longer
// after the destructor returns.
// Ownership: borrows the render callback, which must outlive the stream.

#include <atomic>
#include <memory>
#include <string>

#include "base/time/time.h"
#include "media/base/audio_parameters.h"
#include "media/base/audio_renderer_sink.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace media {

class AudioBus;

class PulseAudioOutputStream {
 public:
  // `device_id` is a sink name; empty or "default" is the server's default
  // sink. Null when the server cannot be reached or the stream not set up
  // within `timeout` (the reason is logged).
  static std::unique_ptr<PulseAudioOutputStream> Open(const std::string& device_id,
                                                      const AudioParameters& params,
                                                      AudioRendererSink::RenderCallback* callback,
                                                      base::TimeDelta timeout);

  PulseAudioOutputStream(const PulseAudioOutputStream&) = delete;
  PulseAudioOutputStream& operator=(const PulseAudioOutputStream&) = delete;
  ~PulseAudioOutputStream();

  void Play();
  void Pause();

 private:
  PulseAudioOutputStream(const AudioParameters& params,
                         AudioRendererSink::RenderCallback* callback);

  bool Connect(const std::string& device_id, base::TimeDelta timeout);
  // Waits (main loop locked) until `done` holds or the deadline passes.
  template <typename Predicate>
  bool WaitUntil(Predicate done, base::TimeTicks deadline);
  void Cork(bool cork);

  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnWriteRequest(pa_stream* stream, size_t nbytes, void* self);
  void FulfilWriteRequest(size_t nbytes);

  const AudioParameters params_;
  AudioRendererSink::RenderCallback* const callback_;
  std::unique_ptr<AudioBus> audio_bus_;
  pa_threaded_mainloop* mainloop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  std::atomic<bool> error_reported_{false};
};

}  // namespace media

#endif  // MEDIA_AUDIO_PULSE_PULSE_OUTPUT_STREAM_H_
