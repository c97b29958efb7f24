// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_TESTING_TEST_NODES_H_
#define STREAMCORE_WEBAUDIO_TESTING_TEST_NODES_H_

// Node kinds for tests and the probe: a recording node with any number of
// inputs (sums them to its stereo output and records the sample frame of
// every quantum it processed), and a source that plays a constant for a
// number of quanta and then falls silent. Both may run a callback on the
// render thread at each processed quantum.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_param.h"

namespace blink::testing {

// Runs on the render thread with the quantum's index (sample frame ÷ 128).
using QuantumHook = std::function<void(uint64_t quantum)>;

class RecordingHandler final : public AudioHandler {
 public:
  RecordingHandler(AudioNode& node, unsigned inputs, double tail_time);
  void Process(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return tail_time_ > 0; }
  double TailTime() const override { return tail_time_; }
  double LatencyTime() const override { return 0; }

  std::vector<uint64_t> processed_frames() const;
  // May be called while the graph renders.
  void set_hook(QuantumHook hook);

 private:
  const double tail_time_;
  mutable std::mutex lock_;
  std::vector<uint64_t> processed_frames_;
  QuantumHook hook_;
};

class RecordingNode final : public AudioNode {
 public:
  static std::unique_ptr<RecordingNode> Create(BaseAudioContext& context, unsigned inputs = 1,
                                               double tail_time = 0);
  RecordingHandler& recording_handler() const { return static_cast<RecordingHandler&>(Handler()); }

 private:
  explicit RecordingNode(BaseAudioContext& context) : AudioNode(context) {}
};

// Plays `value` on both channels for the first `audible_quanta` quanta it
// processes, then silence; never propagates silence (a source has no input).
class ConstantBurstHandler final : public AudioHandler {
 public:
  ConstantBurstHandler(AudioNode& node, float value, uint64_t audible_quanta);
  void Process(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  bool PropagatesSilence() const override { return false; }

 private:
  const float value_;
  const uint64_t audible_quanta_;
  uint64_t processed_ = 0;
};

class ConstantBurstNode final : public AudioNode {
 public:
  static std::unique_ptr<ConstantBurstNode> Create(BaseAudioContext& context, float value,
                                                   uint64_t audible_quanta);

 private:
  explicit ConstantBurstNode(BaseAudioContext& context) : AudioNode(context) {}
};

// Reads an audio parameter once per quantum (per-frame values when it has
// them) and records the first value of each quantum.
class ParamReaderHandler final : public AudioHandler {
 public:
  ParamReaderHandler(AudioNode& node, scoped_refptr<AudioParamHandler> param);
  void Process(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  bool PropagatesSilence() const override { return false; }
  std::vector<float> first_values() const;

 private:
  scoped_refptr<AudioParamHandler> param_;
  mutable std::mutex lock_;
  std::vector<float> first_values_;
};

class ParamReaderNode final : public AudioNode {
 public:
  static std::unique_ptr<ParamReaderNode> Create(BaseAudioContext& context, double default_value);
  AudioParam* param() const { return param_.get(); }
  ParamReaderHandler& reader() const { return static_cast<ParamReaderHandler&>(Handler()); }

 private:
  explicit ParamReaderNode(BaseAudioContext& context) : AudioNode(context) {}
  scoped_refptr<AudioParam> param_;
};

// Plays the given channels (all of one length) quantum by quantum, then
// silence; never propagates silence.
class SampleFeedHandler final : public AudioHandler {
 public:
  SampleFeedHandler(AudioNode& node, std::vector<std::vector<float>> channels);
  void Process(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  bool PropagatesSilence() const override { return false; }

 private:
  const std::vector<std::vector<float>> channels_;
  size_t position_ = 0;
};

class SampleFeedNode final : public AudioNode {
 public:
  static std::unique_ptr<SampleFeedNode> Create(BaseAudioContext& context,
                                                std::vector<std::vector<float>> channels);

 private:
  explicit SampleFeedNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink::testing

#endif  // STREAMCORE_WEBAUDIO_TESTING_TEST_NODES_H_
