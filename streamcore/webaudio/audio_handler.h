// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_HANDLER_H_

// The render-side half of every node. Each quantum it processes at most once
// (a second pull, from fan-out or a feedback loop, returns the buses of the
// first), pulls and sums its inputs, and goes quiet once its inputs are
// silent and its tail has played out. Graph-shape changes reach it only at
// quantum boundaries, through the deferred task handler.
//
// Threading: constructed, wired, configured and disposed on the main thread
// (settings under the graph lock); processed on the render thread.
// Ownership: reference counted; owns its inputs and outputs; borrows its
// node and context (the context pointer is cleared when an orphan outlives
// the context).

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

class AudioNode;
class AudioNodeInput;
class AudioNodeOutput;
class BaseAudioContext;
class DeferredTaskHandler;

enum class ChannelCountMode { kMax = 0, kClampedMax = 1, kExplicit = 2 };

class AudioHandler : public base::RefCountedThreadSafe<AudioHandler> {
 public:
  enum NodeType : unsigned {
    kNodeTypeUnknown = 0,
    kNodeTypeDestination = 1,
    kNodeTypeOscillator = 2,
    kNodeTypeAudioBufferSource = 3,
    kNodeTypeMediaElementAudioSource = 4,
    kNodeTypeMediaStreamAudioDestination = 5,
    kNodeTypeMediaStreamAudioSource = 6,
    kNodeTypeScriptProcessor = 7,
    kNodeTypeBiquadFilter = 8,
    kNodeTypePanner = 9,
    kNodeTypeStereoPanner = 10,
    kNodeTypeConvolver = 11,
    kNodeTypeDelay = 12,
    kNodeTypeGain = 13,
    kNodeTypeChannelSplitter = 14,
    kNodeTypeChannelMerger = 15,
    kNodeTypeAnalyser = 16,
    kNodeTypeDynamicsCompressor = 17,
    kNodeTypeSimpleCompressor = 18,
    kNodeTypeWaveShaper = 19,
    kNodeTypeIIRFilter = 20,
    kNodeTypeConstantSource = 21,
    kNodeTypeAudioStreamSource = 22,
    kNodeTypeAudioInputProxy = 23,
    kNodeTypeAudioInterceptor = 24,
    kNodeTypePassthrough = 25,
    kNodeTypeLevelAnalyzer = 26,
    kNodeTypeWebRTCAudioProcessor = 27,
    kNodeTypeVstPlugin = 28,
    kNodeTypeEnd = 29,
  };

  AudioHandler(NodeType node_type, AudioNode& node);
  AudioHandler(const AudioHandler&) = delete;
  AudioHandler& operator=(const AudioHandler&) = delete;

  static void* operator new(size_t size);
  static void operator delete(void* ptr);

  virtual void Dispose();
  virtual BaseAudioContext* Context() const { return context_; }
  // Renders one quantum into the output buses.
  virtual void Process(uint32_t frames_to_process) = 0;
  virtual void ProcessOnlyAudioParams(uint32_t) {}
  virtual void Initialize() { is_initialized_ = true; }
  virtual void Uninitialize() { is_initialized_ = false; }
  virtual unsigned NumberOfOutputChannels() const { return 1; }
  virtual void ProcessIfNecessary(uint32_t frames_to_process);
  virtual void CheckNumberOfChannelsForInput(AudioNodeInput* input);
  virtual bool RequiresTailProcessing() const = 0;
  virtual double TailTime() const = 0;
  virtual double LatencyTime() const = 0;
  virtual bool PropagatesSilence() const;
  virtual void SetChannelCount(unsigned channel_count);
  virtual void SetChannelCountMode(ChannelCountMode mode);
  virtual void SetChannelInterpretation(AudioBus::ChannelInterpretation interpretation);
  virtual void UpdatePullStatusIfNeeded() {}
  virtual void PullInputs(uint32_t frames_to_process);

  NodeType GetNodeType() const { return node_type_; }
  void SetNodeType(NodeType type) { node_type_ = type; }
  std::string NodeTypeName() const;
  static const char* NodeTypeName(NodeType type);

  AudioNode* GetNode() const { return node_; }
  DeferredTaskHandler& GetDeferredTaskHandler() const { return *deferred_task_handler_; }
  scoped_refptr<DeferredTaskHandler> GetDeferredTaskHandlerRef() const;
  void ClearContext() { context_ = nullptr; }

  void AddInput();
  void AddOutput(unsigned number_of_channels);
  AudioNodeInput& Input(unsigned i);
  AudioNodeOutput& Output(unsigned i);
  unsigned NumberOfInputs() const { return static_cast<unsigned>(inputs_.size()); }
  unsigned NumberOfOutputs() const { return static_cast<unsigned>(outputs_.size()); }

  bool IsInitialized() const { return is_initialized_; }

  unsigned ChannelCount() const { return channel_count_; }
  ChannelCountMode GetChannelCountMode() const { return new_channel_count_mode_; }
  AudioBus::ChannelInterpretation GetChannelInterpretation() const { return new_channel_interpretation_; }
  ChannelCountMode InternalChannelCountMode() const { return channel_count_mode_; }
  AudioBus::ChannelInterpretation InternalChannelInterpretation() const { return channel_interpretation_; }
  void SetInternalChannelCountMode(ChannelCountMode mode);
  void SetInternalChannelInterpretation(AudioBus::ChannelInterpretation interpretation);
  void UpdateChannelCountMode();
  void UpdateChannelInterpretation();
  void UpdateChannelsForInputs();

  bool InputsAreSilent() const;
  void SilenceOutputs();
  void UnsilenceOutputs();

  // Graph lock held.
  void MakeConnection();
  void BreakConnectionWithLock();
  void EnableOutputsIfNecessary();
  void DisableOutputsIfNecessary();
  void DisableOutputs();

  bool bypass() const { return bypass_.load(std::memory_order_relaxed); }
  void setBypass(bool on) { bypass_.store(on, std::memory_order_relaxed); }

  void SendLogMessage(const std::string& message) const;

 protected:
  friend class base::RefCountedThreadSafe<AudioHandler>;
  virtual ~AudioHandler();

  // One input mixed to at most two channels (count 2, clamped-max,
  // speakers) and one stereo output: the shape of the panners and the
  // convolver.
  void AddClampedStereoInputAndOutput();
  // Copies input 0's bus into output 0's (mixed by the speaker rules) unless
  // they are one bus: what bypassed effects and pass-through nodes render.
  void PassInputThrough();
  // The context's current time and rate, 0 without a destination.
  double ContextCurrentTime() const;
  double ContextSampleRate() const;
  uint64_t ContextSampleFrame() const;

 private:
  double last_processing_time_ = -1;
  double last_non_silent_time_ = 0;
  std::atomic<bool> bypass_{false};
  bool is_initialized_ = false;
  NodeType node_type_;
  AudioNode* node_;
  BaseAudioContext* context_;
  scoped_refptr<DeferredTaskHandler> deferred_task_handler_;
  std::vector<std::unique_ptr<AudioNodeInput>> inputs_;
  std::vector<std::unique_ptr<AudioNodeOutput>> outputs_;
  int connection_ref_count_ = 0;
  bool is_disabled_ = false;
  bool is_processing_announced_ = false;
  ChannelCountMode channel_count_mode_ = ChannelCountMode::kMax;
  AudioBus::ChannelInterpretation channel_interpretation_ = AudioBus::kSpeakers;
  unsigned channel_count_ = 2;
  ChannelCountMode new_channel_count_mode_ = ChannelCountMode::kMax;
  AudioBus::ChannelInterpretation new_channel_interpretation_ = AudioBus::kSpeakers;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_HANDLER_H_
