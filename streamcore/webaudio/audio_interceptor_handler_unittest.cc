// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_interceptor_handler.h"

#include <gtest/gtest.h>

#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "media/base/audio_bus.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_interceptor_node.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/testing/silent_audio_context.h"
#include "streamcore/webaudio/testing/test_nodes.h"

namespace blink {
namespace {

using testing::ConstantBurstNode;
using testing::RecordingNode;

constexpr int kQuanta = 3750;  // Ten seconds at 48 kHz.

// Counts the buffers a tap delivers on the main thread and quits `run_loop`
// at the wanted number.
class BufferCounter : public streamcore::CapturebleAudioSink::Observer {
 public:
  BufferCounter(int wanted, base::RunLoop* run_loop) : wanted_(wanted), run_loop_(run_loop) {}
  void OnMoreAudioData(std::shared_ptr<const media::AudioBus> bus) override {
    if (static_cast<int>(buffers_.size()) >= wanted_) {
      return;
    }
    buffers_.push_back(bus);
    if (static_cast<int>(buffers_.size()) == wanted_ && run_loop_) {
      run_loop_->Quit();
    }
  }
  std::vector<std::shared_ptr<const media::AudioBus>> buffers_;

 private:
  const int wanted_;
  base::RunLoop* run_loop_;
};

TEST(AudioInterceptorTest, TwoObserversShareEveryQuantum) {
  base::test::TaskEnvironment task_environment;
  std::unique_ptr<AudioContext> context = testing::CreateSilentAudioContext();
  auto source = ConstantBurstNode::Create(*context, 0.25f, UINT64_MAX);
  auto mono = RecordingNode::Create(*context);
  mono->setChannelCount(1);
  mono->setChannelCountMode(ChannelCountMode::kExplicit);
  source->connect(mono.get());
  std::unique_ptr<AudioInterceptorNode> tap = context->createAudioInterceptorNode(nullptr, nullptr);
  mono->connect(tap.get());  // The tap is not connected onwards: it is pulled on its own.
  scoped_refptr<streamcore::CapturebleAudioSink> sink = tap->GetAudioInterceptorHandler().GetAudioSink();
  base::RunLoop run_loop;
  BufferCounter first(kQuanta, &run_loop);
  BufferCounter second(kQuanta, nullptr);
  sink->AddObserver(&second);
  sink->AddObserver(&first);
  context->Initialize();
  run_loop.Run();
  context->Uninitialize();
  base::RunLoop().RunUntilIdle();
  sink->RemoveObserver(&first);
  sink->RemoveObserver(&second);

  ASSERT_EQ(first.buffers_.size(), static_cast<size_t>(kQuanta));
  ASSERT_EQ(second.buffers_.size(), static_cast<size_t>(kQuanta));
  for (int i = 0; i < kQuanta; ++i) {
    ASSERT_EQ(first.buffers_[i], second.buffers_[i]) << i;  // One shared buffer per quantum.
    ASSERT_EQ(first.buffers_[i]->channels(), 2);
    ASSERT_EQ(first.buffers_[i]->frames(), 128);
  }
  // The stereo source passed through a mono node comes out as stereo again.
  EXPECT_EQ(first.buffers_[100]->channel(1)[5], 0.25f);
}

TEST(AudioInterceptorTest, SpeechPipeSkipsTheQuantaWhileTheGateIsClosed) {
  base::test::TaskEnvironment task_environment;
  std::unique_ptr<AudioContext> context = testing::CreateSilentAudioContext();
  auto pipe = base::MakeRefCounted<streamcore::SttAudioPipe>(base::TimeTicks::Now());
  auto gate = base::MakeRefCounted<streamcore::SttCaptureGate>();
  auto source = ConstantBurstNode::Create(*context, 0.5f, UINT64_MAX);
  // Closes the gate for quanta 375 to 749, on the render thread, before the
  // tap processes the same quantum.
  auto gate_driver = RecordingNode::Create(*context);
  std::atomic<bool> finished{false};
  gate_driver->recording_handler().set_hook([gate, &finished](uint64_t quantum) {
    if (quantum == 375) {
      gate->Close();
    } else if (quantum == 750) {
      gate->Open();
    } else if (quantum == kQuanta) {
      gate->Close();
      finished = true;
    }
  });
  source->connect(gate_driver.get());
  std::unique_ptr<AudioInterceptorNode> tap = context->createAudioInterceptorNode(pipe, gate);
  gate_driver->connect(tap.get());
  context->Initialize();

  // The speech thread's side: drain every 50 ms (the ring holds 0.5 s).
  std::vector<base::TimeTicks> times;
  float first_sample = 0;
  while (!finished) {
    base::RunLoop run_loop;
    task_environment.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, run_loop.QuitClosure(),
                                                                 base::Milliseconds(50));
    run_loop.Run();
    pipe->Drain([&](const streamcore::SttAudioPipe::Chunk& chunk) {
      if (times.empty()) {
        first_sample = chunk.samples[1];
      }
      times.push_back(chunk.capture_time);
    });
  }
  context->Uninitialize();
  pipe->Drain([&](const streamcore::SttAudioPipe::Chunk& chunk) { times.push_back(chunk.capture_time); });

  EXPECT_FALSE(pipe->overflowed());
  EXPECT_EQ(times.size(), static_cast<size_t>(kQuanta - 375));
  EXPECT_EQ(first_sample, 0.5f);
  // One quantum (2666.67 µs) between blocks, the closed period included.
  for (size_t i = 1; i < times.size(); ++i) {
    const int64_t step = (times[i] - times[i - 1]).InMicroseconds();
    ASSERT_TRUE(step == 2666 || step == 2667) << i << ": " << step;
  }
}

}  // namespace
}  // namespace blink
