// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_BUFFER_SOURCE_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_BUFFER_SOURCE_NODE_H_

// Plays an in-memory buffer into the graph. A buffer can be set once.
// Threading: main thread. Ownership: owned by its creator; keeps the buffer.
//
//   auto source = context.createBufferSource();
//   source->setBuffer(buffer);
//   source->setLoop(true);
//   source->setLoopEnd(buffer->duration());
//   source->start();

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_buffer.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/audio_scheduled_source_node.h"

namespace blink {

class AudioBufferSourceHandler;

class AudioBufferSourceNode final : public AudioScheduledSourceNode {
 public:
  static std::unique_ptr<AudioBufferSourceNode> Create(BaseAudioContext& context);

  void setBuffer(scoped_refptr<AudioBuffer> buffer);
  AudioBuffer* buffer() const { return buffer_.get(); }
  void setLoop(bool loop);
  void setLoopStart(double loop_start);
  void setLoopEnd(double loop_end);
  bool loop() const;
  double loopStart() const;
  double loopEnd() const;
  AudioParam* playbackRate() const { return playback_rate_.get(); }
  AudioParam* detune() const { return detune_.get(); }

  using AudioScheduledSourceNode::start;
  void start(double when, double grain_offset);
  void start(double when, double grain_offset, double grain_duration);
  AudioBufferSourceHandler& GetAudioBufferSourceHandler() const;

 private:
  explicit AudioBufferSourceNode(BaseAudioContext& context);

  scoped_refptr<AudioParam> playback_rate_;
  scoped_refptr<AudioParam> detune_;
  scoped_refptr<AudioBuffer> buffer_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_BUFFER_SOURCE_NODE_H_
