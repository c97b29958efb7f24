// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_PULSE_PULSE_INPUT_STREAM_H_
#define MEDIA_AUDIO_PULSE_PULSE_INPUT_STREAM_H_

// One record stream on the PulseAudio server: 32-bit float samples in the
// parameters' channel count and rate from one source (a device, or the
// monitor of a sink), handed on in blocks of frames per buffer frames.
//
// Guarantees: Open() never waits longer than its time-out; a source that
// goes away while capturing reports `on_error` once. No block arrives after
// Stop() returns.
// Threading: Open, Start, Stop and destruction on one sequence; the
// callbacks run on the stream's own thread.
// Ownership: owns its connection; the callbacks must stay valid until Stop
// or destruction.

#include <memory>
#include <string>
#include <vector>

#include "base/functional/callback.h"
#include "base/time/time.h"
#include "media/audio/pulse/pulse_connection.h"
#include "media/base/audio_parameters.h"

struct pa_stream;

namespace media {

class AudioBus;

class PulseAudioInputStream {
 public:
  using DataCallback = base::RepeatingCallback<void(const AudioBus& block, base::TimeTicks time)>;
  using ErrorCallback = base::RepeatingCallback<void(const std::string& message)>;

  // Null when the server, or the source, cannot be reached within
  // `timeout` (the reason is logged).
  static std::unique_ptr<PulseAudioInputStream> Open(const std::string& source_name,
                                                     const AudioParameters& params,
                                                     base::TimeDelta timeout);
  PulseAudioInputStream(const PulseAudioInputStream&) = delete;
  PulseAudioInputStream& operator=(const PulseAudioInputStream&) = delete;
  ~PulseAudioInputStream();

  void Start(DataCallback on_data, ErrorCallback on_error);
  void Stop();

 private:
  explicit PulseAudioInputStream(const AudioParameters& params);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnRead(pa_stream* stream, size_t nbytes, void* self);
  void Read();

  const AudioParameters params_;
  PulseConnection connection_;
  pa_stream* stream_ = nullptr;
  std::unique_ptr<AudioBus> block_;
  int block_frames_ = 0;
  DataCallback on_data_;
  ErrorCallback on_error_;
  bool running_ = false;
  bool error_reported_ = false;
};

}  // namespace media

#endif  // MEDIA_AUDIO_PULSE_PULSE_INPUT_STREAM_H_
