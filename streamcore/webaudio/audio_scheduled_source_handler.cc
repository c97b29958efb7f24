// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_scheduled_source_handler.h"

#include <algorithm>
#include <cstring>

#include "base/check.h"
#include "base/functional/bind.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/platform/audio/audio_utilities.h"

namespace blink {

AudioScheduledSourceHandler::AudioScheduledSourceHandler(NodeType node_type, AudioNode& node)
    : AudioHandler(node_type, node), task_runner_(base::SequencedTaskRunner::GetCurrentDefault()) {}

bool AudioScheduledSourceHandler::IsPlayingOrScheduled() const {
  const PlaybackState state = GetPlaybackState();
  return state == SCHEDULED_STATE || state == PLAYING_STATE;
}

void AudioScheduledSourceHandler::BeginStart(double when) {
  if (Context()) {
    Context()->NotifySourceNodeStart();
  }
  CHECK(GetPlaybackState() == UNSCHEDULED_STATE) << "GetPlaybackState() == UNSCHEDULED_STATE";
  CHECK(when >= 0) << "when >= 0";
  // While it plays, the context keeps the source's outputs enabled.
  if (Context()) {
    Context()->NotifySourceNodeStartedProcessing(GetNode());
  }
  ended_notification_pending_ = true;
}

void AudioScheduledSourceHandler::Start(double when) {
  BeginStart(when);
  std::lock_guard<std::mutex> locked(process_lock_);
  start_time_ = std::max(when, ContextCurrentTime());
  set_playback_state(SCHEDULED_STATE);
}

void AudioScheduledSourceHandler::Stop(double when) {
  CHECK(GetPlaybackState() != UNSCHEDULED_STATE) << "GetPlaybackState() != UNSCHEDULED_STATE";
  CHECK(when >= 0) << "when >= 0";
  std::lock_guard<std::mutex> locked(process_lock_);
  end_time_ = std::max(when, 0.0);
}

AudioScheduledSourceHandler::SchedulingInfo AudioScheduledSourceHandler::UpdateSchedulingInfo(
    size_t quantum_frame_size, AudioBus* output_bus) {
  const float sample_rate = static_cast<float>(ContextSampleRate());
  const size_t quantum_start = ContextSampleFrame();
  const size_t quantum_end = quantum_start + quantum_frame_size;
  const size_t start_frame = audio_utilities::TimeToSampleFrame(start_time_, sample_rate, audio_utilities::kRoundUp);
  size_t end_frame = 0;
  if (end_time_ >= 0) {
    end_frame = audio_utilities::TimeToSampleFrame(end_time_, sample_rate, audio_utilities::kRoundUp);
    if (quantum_start >= end_frame) {
      Finish();
    }
  }
  const PlaybackState state = GetPlaybackState();
  if (state == UNSCHEDULED_STATE || state == FINISHED_STATE || start_frame >= quantum_end) {
    output_bus->Zero();
    return {};
  }
  SchedulingInfo info;
  if (state == SCHEDULED_STATE) {
    set_playback_state(PLAYING_STATE);
    info.start_frame_offset = sample_rate * start_time_ - static_cast<double>(start_frame);
  }
  info.quantum_frame_offset = start_frame > quantum_start ? std::min(start_frame - quantum_start, quantum_frame_size) : 0;
  info.non_silent_frames = quantum_frame_size - info.quantum_frame_offset;
  if (info.quantum_frame_offset > 0) {
    for (unsigned c = 0; c < output_bus->NumberOfChannels(); ++c) {
      std::memset(output_bus->Channel(c)->MutableData(), 0, sizeof(float) * info.quantum_frame_offset);
    }
  }
  if (end_time_ >= 0 && end_frame >= quantum_start && end_frame < quantum_end) {
    const size_t zero_start = end_frame - quantum_start;
    const size_t zero_count = quantum_frame_size - zero_start;
    for (unsigned c = 0; c < output_bus->NumberOfChannels(); ++c) {
      std::memset(output_bus->Channel(c)->MutableData() + zero_start, 0, sizeof(float) * zero_count);
    }
    info.non_silent_frames = info.non_silent_frames > zero_count ? info.non_silent_frames - zero_count : 0;
    Finish();
  }
  return info;
}

void AudioScheduledSourceHandler::FinishWithoutOnEnded() {
  if (GetPlaybackState() == FINISHED_STATE) {
    return;
  }
  // Let go at the end of the quantum, when the graph lock is held.
  if (Context()) {
    Context()->NotifySourceNodeFinishedProcessing(this);
  }
  set_playback_state(FINISHED_STATE);
}

void AudioScheduledSourceHandler::Finish() {
  if (GetPlaybackState() == FINISHED_STATE) {
    return;  // Already notified.
  }
  FinishWithoutOnEnded();
  // The reference keeps the handler alive until the main thread has run it.
  task_runner_->PostTask(FROM_HERE, base::BindOnce(
                                        [](scoped_refptr<AudioScheduledSourceHandler> handler) {
                                          handler->ended_notification_pending_ = false;
                                        },
                                        base::WrapRefCounted(this)));
}

}  // namespace blink
