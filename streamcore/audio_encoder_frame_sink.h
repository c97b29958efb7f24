// Copyright Orvo Studio authors.
#ifndef STREAMCORE_AUDIO_ENCODER_FRAME_SINK_H_
#define STREAMCORE_AUDIO_ENCODER_FRAME_SINK_H_

// Connects the mixed audio of one output track to one AAC encoder: observes
// an audio tap, encodes every bus it receives and sends each encoded buffer
// to one muxer under its identifier. Once its owner has begun to stop it,
// buses that arrive are not part of the stream and are left out; at the
// end it flushes the encoder, whose buffered tail and delayed packets reach
// the muxer as the end of the stream (no gap before them), and then the
// muxer. No pacing, no queue: the tap sets the pace.
//
// Guarantees: an encoder that cannot be made (input that is not 48 kHz
// stereo, or not valid) is reported once through `on_error` as
// kEncoderCreationFailed; `on_initialized` then does not run and the sink
// observes nothing. `on_error` runs at most once.
//
// Threading: created, used and destroyed on the encoder's thread; the tap
// posts its buses there. Ownership: owned by its encoder model; borrows
// `muxer`, which outlives it; holds the tap while observing it.

#include <cstdint>
#include <memory>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/synchronization/atomic_flag.h"
#include "base/task/sequenced_task_runner.h"
#include "media/base/audio_encoder.h"
#include "media/base/audio_parameters.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/captureble_audio_sink.h"
#include "streamcore/muxer.h"

namespace streamcore {

class AudioEncoderFrameSink : public CapturebleAudioSink::Observer {
 public:
  enum class EncoderError : int32_t {
    kSyntheticError = 0,
    kEncoderCreationFailed = 1,
  };

  struct Options {
    Options();
    Options(Options&&);
    Options& operator=(Options&&);
    ~Options();

    scoped_refptr<CapturebleAudioSink> capture_sink;  // May be null.
    media::AudioParameters input_params;
    media::AudioEncoder::Options audio_encoder_options;
    Muxer* muxer = nullptr;  // Not owned; outlives the sink.
    IdType<Muxer> muxer_id;
    base::OnceClosure on_initialized;
    base::OnceCallback<void(EncoderError)> on_error;
    scoped_refptr<base::RefCountedData<base::AtomicFlag>> shutdown_interrupt;
  };

  explicit AudioEncoderFrameSink(Options options);
  AudioEncoderFrameSink(const AudioEncoderFrameSink&) = delete;
  AudioEncoderFrameSink& operator=(const AudioEncoderFrameSink&) = delete;
  ~AudioEncoderFrameSink() override;

  // `task_runner` is not used: the sink works on the sequence it is called on.
  void Initialize(scoped_refptr<base::SequencedTaskRunner> task_runner);
  void OnMoreAudioData(std::shared_ptr<const media::AudioBus> audio_bus) override;
  // Runs `done` before it returns.
  void FlushAndFinalize(base::OnceClosure done);
  void TriggerSyntheticError();
  // A running encoder's new target rate; nothing before it is initialised.
  void ChangeBitrate(int bits_per_second);

 private:
  struct Track {
    std::unique_ptr<AACEncoder> encoder;
    scoped_refptr<CapturebleAudioSink> capture_sink;
    bool observing = false;
  };

  std::unique_ptr<AACEncoder> CreateAudioEncoder(const media::AudioParameters& input_params);
  void OnAudioEncoded(scoped_refptr<const EncodedAudioBuffer> buffer);
  void OnAudioEncoderFlushed(base::OnceClosure done, media::EncoderStatus status);
  void ReportError(EncoderError error);

  base::OnceClosure on_initialized_;
  base::OnceCallback<void(EncoderError)> on_error_;
  const Options encoder_options_;
  Track track_;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<AudioEncoderFrameSink> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_AUDIO_ENCODER_FRAME_SINK_H_
