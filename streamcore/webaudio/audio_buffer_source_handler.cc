// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_buffer_source_handler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/check.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"
#include "streamcore/webaudio/platform/audio/audio_utilities.h"

namespace blink {
namespace {

constexpr double kMaxRate = 1024;

void ZeroFrames(const std::vector<float*>& channels, size_t from, size_t to) {
  for (float* channel : channels) {
    std::fill(channel + from, channel + to, 0.0f);
  }
}

}  // namespace

AudioBufferSourceHandler::AudioBufferSourceHandler(AudioNode& node, AudioParamHandler& playback_rate,
                                                   AudioParamHandler& detune)
    : AudioScheduledSourceHandler(kNodeTypeAudioBufferSource, node), playback_rate_(&playback_rate),
      detune_(&detune) {
  AddOutput(1);
  Initialize();
}

// static
scoped_refptr<AudioBufferSourceHandler> AudioBufferSourceHandler::Create(AudioNode& node,
                                                                         AudioParamHandler& playback_rate,
                                                                         AudioParamHandler& detune) {
  return base::WrapRefCounted(new AudioBufferSourceHandler(node, playback_rate, detune));
}

void AudioBufferSourceHandler::SetBuffer(AudioBuffer* buffer) {
  DeferredTaskHandler::GraphAutoLocker graph_locker(GetDeferredTaskHandler());
  std::lock_guard<std::mutex> locked(process_lock());
  if (buffer) {
    CHECK(!buffer_has_been_set_) << "!buffer_has_been_set_";
    const unsigned number_of_channels = buffer->numberOfChannels();
    CHECK(number_of_channels <= BaseAudioContext::MaxNumberOfChannels())
        << "number_of_channels <= BaseAudioContext::MaxNumberOfChannels()";
    buffer_has_been_set_ = true;
    shared_buffer_ = buffer->CreateSharedAudioBuffer();
    Output(0).SetNumberOfChannels(number_of_channels);
    source_channels_.assign(number_of_channels, nullptr);
    destination_channels_.assign(number_of_channels, nullptr);
    for (unsigned c = 0; c < number_of_channels; ++c) {
      source_channels_[c] = shared_buffer_->ChannelData(c);
    }
    if (is_grain_) {
      ClampGrainParameters();
    }
  } else {
    shared_buffer_.reset();
  }
  virtual_read_index_ = 0;
}

void AudioBufferSourceHandler::SetLoop(bool loop) {
  std::lock_guard<std::mutex> locked(process_lock());
  is_looping_ = loop;
  did_set_looping_ = did_set_looping_ || loop;
}

void AudioBufferSourceHandler::SetLoopStart(double loop_start) {
  std::lock_guard<std::mutex> locked(process_lock());
  loop_start_ = loop_start;
}

void AudioBufferSourceHandler::SetLoopEnd(double loop_end) {
  std::lock_guard<std::mutex> locked(process_lock());
  loop_end_ = loop_end;
}

double AudioBufferSourceHandler::BufferDuration() const {
  return shared_buffer_ ? shared_buffer_->length() / static_cast<double>(shared_buffer_->sampleRate()) : 0;
}

void AudioBufferSourceHandler::Start(double when, double grain_offset) {
  std::unique_lock<std::mutex> locked(process_lock());
  const double duration = BufferDuration();
  locked.unlock();
  StartSource(false, when, grain_offset, duration);
}

void AudioBufferSourceHandler::Start(double when, double grain_offset, double grain_duration) {
  StartSource(true, when, grain_offset, grain_duration);
}

void AudioBufferSourceHandler::StartSource(bool duration_given, double when, double grain_offset,
                                           double grain_duration) {
  BeginStart(when);
  CHECK(grain_offset >= 0) << "grain_offset >= 0";
  CHECK(grain_duration >= 0) << "grain_duration >= 0";
  std::lock_guard<std::mutex> locked(process_lock());
  is_duration_given_ = duration_given;
  is_grain_ = true;
  grain_offset_ = grain_offset;
  grain_duration_ = grain_duration;
  set_start_time(std::max(when, ContextCurrentTime()));
  if (shared_buffer_) {
    ClampGrainParameters();
  }
  set_playback_state(SCHEDULED_STATE);
}

void AudioBufferSourceHandler::ClampGrainParameters() {
  const double duration = BufferDuration();
  grain_offset_ = std::clamp(grain_offset_, 0.0, duration);
  const double remaining = duration - grain_offset_;
  if (is_duration_given_ && is_looping_) {
    grain_duration_ = std::max(grain_duration_, 0.0);
    set_end_time(start_time() + grain_duration_);
  } else if (is_duration_given_) {
    grain_duration_ = std::clamp(grain_duration_, 0.0, remaining);
  } else {
    grain_duration_ = remaining;
  }
  virtual_read_index_ = static_cast<double>(
      audio_utilities::TimeToSampleFrame(grain_offset_, shared_buffer_->sampleRate()));
}

double AudioBufferSourceHandler::ComputePlaybackRate() {
  double factor = 1;
  if (shared_buffer_) {
    factor = shared_buffer_->sampleRate() / static_cast<float>(ContextSampleRate());
  }
  const double detune = detune_->FinalValue();
  double rate = playback_rate_->FinalValue() * factor * std::exp2(detune / 1200);
  rate = std::clamp(rate, 0.0, kMaxRate);
  if (rate < min_playback_rate_) {
    min_playback_rate_ = rate;
  }
  return rate;
}

void AudioBufferSourceHandler::Process(uint32_t number_of_frames) {
  TRACE_EVENT0("disabled-by-default-webaudio.audionode", "AudioBufferSourceHandler::Process");
  AudioBus* output = Output(0).Bus();
  std::unique_lock<std::mutex> locked(process_lock(), std::try_to_lock);
  if (!IsInitialized() || !locked.owns_lock()) {
    output->Zero();
    return;
  }
  if (!shared_buffer_ || output->NumberOfChannels() != shared_buffer_->numberOfChannels()) {
    output->Zero();
    return;
  }
  const SchedulingInfo info = UpdateSchedulingInfo(number_of_frames, output);
  if (info.non_silent_frames == 0) {
    output->Zero();
    return;
  }
  for (unsigned c = 0; c < output->NumberOfChannels(); ++c) {
    destination_channels_[c] = output->Channel(c)->MutableData();
  }
  if (!RenderFromBuffer(output, static_cast<unsigned>(info.quantum_frame_offset),
                        static_cast<uint32_t>(info.non_silent_frames), info.start_frame_offset)) {
    output->Zero();
    return;
  }
  output->ClearSilentFlag();
}

bool AudioBufferSourceHandler::RenderFromBuffer(AudioBus*, unsigned destination_frame_offset,
                                                uint32_t number_of_frames, double start_time_offset) {
  const unsigned channels = static_cast<unsigned>(destination_channels_.size());
  ZeroFrames(destination_channels_, 0, destination_frame_offset);
  const double buffer_rate = shared_buffer_->sampleRate();
  const size_t buffer_length = shared_buffer_->length();
  size_t end_frame = buffer_length;
  if (is_grain_) {
    end_frame = std::min<size_t>(
        buffer_length, audio_utilities::TimeToSampleFrame(grain_offset_ + grain_duration_, buffer_rate));
  }
  double virtual_end_frame = static_cast<double>(end_frame);
  double virtual_delta_frames = static_cast<double>(end_frame);
  const bool loop_window = is_looping_ && (loop_start_ || loop_end_) && loop_start_ >= 0 && loop_end_ > 0 &&
                           loop_start_ < loop_end_;
  if (loop_window) {
    const double loop_start_frame = loop_start_ * buffer_rate;
    const double loop_end_frame = loop_end_ * buffer_rate;
    virtual_end_frame = std::min(virtual_end_frame, loop_end_frame);
    virtual_delta_frames = virtual_end_frame - loop_start_frame;
  }
  if (is_looping_ && virtual_read_index_ >= virtual_end_frame) {
    virtual_read_index_ = loop_start_ < 0 ? 0 : loop_start_ * buffer_rate;
    virtual_read_index_ = std::min(virtual_read_index_, static_cast<double>(buffer_length - 1));
  }
  const double rate = ComputePlaybackRate();
  if (rate > virtual_delta_frames) {
    return false;
  }
  double position = virtual_read_index_;
  if (start_time_offset < 0 && rate != 0) {
    position += std::fabs(start_time_offset * rate);
  }
  size_t write = destination_frame_offset;
  size_t frames_left = number_of_frames;
  const bool whole_frames = rate == 1 && position == std::floor(position) &&
                            virtual_delta_frames == std::floor(virtual_delta_frames) &&
                            virtual_end_frame == std::floor(virtual_end_frame);
  if (whole_frames) {
    while (frames_left > 0) {
      const size_t count =
          static_cast<size_t>(std::max(0.0, std::min<double>(frames_left, virtual_end_frame - position)));
      for (unsigned c = 0; c < channels; ++c) {
        std::memcpy(destination_channels_[c] + write, source_channels_[c] + static_cast<size_t>(position),
                    count * sizeof(float));
      }
      write += count;
      frames_left -= count;
      position += count;
      if (position >= virtual_end_frame) {
        position -= virtual_delta_frames;
        if (!is_looping_) {
          ZeroFrames(destination_channels_, write, destination_frame_offset + number_of_frames);
          Finish();
          break;
        }
      }
    }
  } else {
    for (; frames_left > 0; --frames_left, ++write) {
      const size_t i = static_cast<size_t>(position);
      const double fraction = position - static_cast<double>(i);
      size_t i2 = i + 1;
      if (i2 >= buffer_length) {
        i2 = is_looping_ ? static_cast<size_t>(std::max(0.0, std::floor(position) + 1 - virtual_delta_frames)) : i;
      }
      if (i >= buffer_length || i2 >= buffer_length) {
        ZeroFrames(destination_channels_, write, destination_frame_offset + number_of_frames);
        break;
      }
      for (unsigned c = 0; c < channels; ++c) {
        const float* x = source_channels_[c];
        double sample;
        if (i == i2 && i >= 1) {
          sample = x[i] + (static_cast<double>(x[i]) - x[i - 1]) * fraction;
        } else {
          sample = (1 - fraction) * x[i] + fraction * x[i2];
        }
        destination_channels_[c][write] = static_cast<float>(std::clamp(
            sample, -static_cast<double>(std::numeric_limits<float>::max()),
            static_cast<double>(std::numeric_limits<float>::max())));
      }
      position += rate;
      if (position >= virtual_end_frame) {
        position -= virtual_delta_frames;
        if (!is_looping_) {
          ZeroFrames(destination_channels_, write + 1, destination_frame_offset + number_of_frames);
          Finish();
          break;
        }
      }
    }
  }
  virtual_read_index_ = position;
  return true;
}

void AudioBufferSourceHandler::HandleStoppableSourceNode() {
  std::unique_lock<std::mutex> locked(process_lock(), std::try_to_lock);
  if (!locked.owns_lock()) {
    return;
  }
  const double now = ContextCurrentTime();
  if (end_time() >= 0 && now > end_time()) {
    Finish();
    return;
  }
  if (!did_set_looping_ && shared_buffer_ && min_playback_rate_ > 0 && IsPlayingOrScheduled() &&
      start_time() + BufferDuration() / min_playback_rate_ + 256 / ContextSampleRate() < now) {
    Finish();
  }
}

bool AudioBufferSourceHandler::PropagatesSilence() const {
  if (!IsPlayingOrScheduled()) {
    return true;
  }
  auto& lock = const_cast<AudioBufferSourceHandler*>(this)->process_lock();
  std::unique_lock<std::mutex> locked(lock, std::try_to_lock);
  if (!locked.owns_lock()) {
    return false;
  }
  return !shared_buffer_;
}

}  // namespace blink
