// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_BASE_AUDIO_CONTEXT_H_
#define STREAMCORE_WEBAUDIO_BASE_AUDIO_CONTEXT_H_

// What every audio context has: the destination node, the deferred task
// handler with the graph lock, the state (suspended, running, closed) and
// the factories of the node kinds the engine builds here.
// Threading: main thread, except the render-side operations named so.
// Ownership: owns the destination node; shares the deferred task handler.

#include <memory>
#include <string>

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"
#include "media/base/audio_parameters.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace streamcore {
class SttAudioPipe;
class SttCaptureGate;
}  // namespace streamcore

namespace blink {

class AudioBuffer;
class AudioBufferSourceNode;
class AudioHandler;
class AudioNode;
class AudioDestinationHandler;
class AudioDestinationNode;
class AudioInterceptorNode;
class AudioListener;
class AudioStreamSourceNode;
class ChannelMergerNode;
class ChannelSplitterNode;
class ConvolverNode;
class GainNode;
class LevelAnalyzerNode;
class PassthroughNode;
class SimpleCompressorNode;
class AudioProcessorNode;
class StereoPannerNode;

class BaseAudioContext {
 public:
  enum AudioContextState { kSuspended = 0, kRunning = 1, kClosed = 2 };

  static constexpr unsigned MaxNumberOfChannels() { return 32; }

  BaseAudioContext(const BaseAudioContext&) = delete;
  BaseAudioContext& operator=(const BaseAudioContext&) = delete;

  virtual bool IsPullingAudioGraph() const = 0;
  virtual bool HasRealtimeConstraint() = 0;
  virtual void StartRendering();
  virtual bool IsContextCleared() const { return is_cleared_; }
  // A scheduled source calls it first thing when it starts.
  virtual void NotifySourceNodeStart() = 0;
  virtual void Initialize();
  virtual void Uninitialize();
  // The engine has no promises: nothing to reject.
  virtual void RejectPendingResolvers() {}

  AudioDestinationNode* destination() const { return destination_node_.get(); }
  // Null before Initialize().
  AudioListener* listener() const { return listener_.get(); }
  DeferredTaskHandler& GetDeferredTaskHandler() const { return *deferred_task_handler_; }

  // Through the destination handler; 0 without one.
  uint64_t CurrentSampleFrame() const;
  double currentTime() const;
  float sampleRate() const;

  AudioContextState ContextState() const { return context_state_; }
  std::string state() const;
  bool IsInitialized() const { return is_initialized_; }
  void Clear() { is_cleared_ = true; }
  // Only lets go of orphan handlers' pointers to this context.
  void Dispose();

  // Source bookkeeping of the scheduled sources.
  // Main thread: under the graph lock, keeps `node`'s handler among the
  // active sources with its outputs enabled while it plays.
  void NotifySourceNodeStartedProcessing(AudioNode* node);
  // Audio thread: the source is let go at the end of the quantum.
  void NotifySourceNodeFinishedProcessing(AudioHandler* handler);
  // Audio thread, graph lock held: lets each active buffer, constant or
  // oscillator source finish itself when its time is over.
  void HandleStoppableSourceNodes();
  // Main thread, at teardown.
  void ReleaseActiveSourceNodes();

  // Posts one cleanup task to the main thread unless one is pending.
  void ScheduleMainThreadCleanup();

  // Node factories: each returns a new node the caller owns.
  std::unique_ptr<AudioInterceptorNode> createAudioInterceptorNode(scoped_refptr<streamcore::SttAudioPipe> pipe,
                                                                   scoped_refptr<streamcore::SttCaptureGate> gate);
  std::unique_ptr<AudioStreamSourceNode> createAudioStreamSource(const media::AudioParameters& params,
                                                                 const media::ChannelLayoutConfig& layout);
  std::unique_ptr<AudioBufferSourceNode> createBufferSource();
  std::unique_ptr<GainNode> createGain();
  std::unique_ptr<PassthroughNode> createPassthrough();
  std::unique_ptr<LevelAnalyzerNode> createLevelAnalyzer();
  std::unique_ptr<StereoPannerNode> createStereoPanner();
  std::unique_ptr<SimpleCompressorNode> createSimpleCompressor();
  std::unique_ptr<AudioProcessorNode> createAudioProcessorNode();
  std::unique_ptr<ConvolverNode> createConvolver();
  std::unique_ptr<ChannelSplitterNode> createChannelSplitter(unsigned number_of_outputs = 6);
  std::unique_ptr<ChannelMergerNode> createChannelMerger(unsigned number_of_inputs = 6);
  // Null when the buffer cannot be made (a count, length or rate out of range).
  scoped_refptr<AudioBuffer> createBuffer(unsigned number_of_channels, uint32_t number_of_frames, float sample_rate);

 protected:
  BaseAudioContext();
  virtual ~BaseAudioContext();

  void SetContextState(AudioContextState state);
  void PerformCleanupOnMainThread();
  AudioDestinationHandler& GetDestinationHandler() const;
  void SendLogMessage(const std::string& message) const;

  std::unique_ptr<AudioDestinationNode> destination_node_;
  scoped_refptr<base::SingleThreadTaskRunner> task_runner_;
  bool is_initialized_ = false;
  bool is_cleared_ = false;
  scoped_refptr<DeferredTaskHandler> deferred_task_handler_;
  AudioContextState context_state_ = kSuspended;
  scoped_refptr<AudioDestinationHandler> destination_handler_;
  std::unique_ptr<AudioListener> listener_;
  bool is_cleanup_posted_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_BASE_AUDIO_CONTEXT_H_
