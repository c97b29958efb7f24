// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/delay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/audio_utilities.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"

namespace blink {
namespace {

// Copies `frames` samples of the circular `buffer` (length `length`) from
// `start` on, wrapping at the end.
void CopyWrapped(const float* buffer, size_t length, size_t start, float* destination, uint32_t frames) {
  const size_t first = std::min<size_t>(length - start, frames);
  std::memmove(destination, buffer + start, first * sizeof(float));
  if (first < frames) {
    std::memmove(destination + first, buffer, (frames - first) * sizeof(float));
  }
}

}  // namespace

Delay::Delay(double max_delay_time, float sample_rate, unsigned render_quantum_frames)
    : buffer_(BufferLengthForDelay(max_delay_time, sample_rate, render_quantum_frames)),
      delay_times_(render_quantum_frames),
      temp_buffer_(render_quantum_frames),
      max_delay_time_(static_cast<float>(max_delay_time)),
      sample_rate_(sample_rate),
      render_quantum_frames_(render_quantum_frames) {
  CHECK(max_delay_time >= 0) << "max_delay_time >= 0";
  CHECK(sample_rate > 0) << "sample_rate > 0";
}

// static
size_t Delay::BufferLengthForDelay(double delay_time, double sample_rate, unsigned render_quantum_frames) {
  return audio_utilities::TimeToSampleFrame(delay_time, sample_rate, audio_utilities::kRoundUp) +
         render_quantum_frames;
}

void Delay::set_delay_frames(double frames) {
  CHECK(std::isfinite(frames)) << "std::isfinite(frames)";
  delay_frames_ = frames;
}

void Delay::WriteBlock(const float* source, uint32_t frames_to_process) {
  const size_t length = buffer_.size();
  const size_t w = static_cast<size_t>(write_index_);
  const size_t first = std::min<size_t>(length - w, frames_to_process);
  float* buffer = buffer_.Data();
  std::memmove(buffer + w, source, first * sizeof(float));
  if (first < frames_to_process) {
    std::memmove(buffer, source + first, (frames_to_process - first) * sizeof(float));
  }
}

void Delay::ProcessKRate(const float* source, float* destination, uint32_t frames_to_process) {
  CHECK(frames_to_process <= render_quantum_frames_) << "frames_to_process <= render_quantum_frames_";
  const int length = static_cast<int>(buffer_.size());
  const int w = write_index_;
  WriteBlock(source, frames_to_process);
  write_index_ = w + static_cast<int>(frames_to_process);
  if (write_index_ >= length) {
    write_index_ -= length;
  }

  const double seconds = std::clamp(delay_frames_ / sample_rate_, 0.0, static_cast<double>(max_delay_time_));
  const double delay = seconds * sample_rate_;
  double read_position = w + length - delay;
  if (read_position >= length) {
    read_position -= length;
  }
  const int i1 = static_cast<int>(std::floor(read_position));
  const float fraction = static_cast<float>(read_position - i1);
  CopyWrapped(buffer_.Data(), buffer_.size(), static_cast<size_t>(i1), destination, frames_to_process);
  if (fraction != 0) {
    const size_t i2 = static_cast<size_t>((i1 + 1) % length);
    float* temp = temp_buffer_.Data();
    CopyWrapped(buffer_.Data(), buffer_.size(), i2, temp, frames_to_process);
    // destination += fraction × (next − destination).
    vector_math::Vsub(temp, 1, destination, 1, temp, 1, frames_to_process);
    vector_math::Vsma(temp, 1, fraction, destination, 1, frames_to_process);
  }
}

// static
void Delay::HandleNaN(float* delay_times, uint32_t frames_to_process, float max_time) {
  for (uint32_t i = 0; i < frames_to_process; ++i) {
    if (std::isnan(delay_times[i])) {
      delay_times[i] = max_time;
    }
  }
}

void Delay::ProcessARate(const float* source, float* destination, uint32_t frames_to_process) {
  CHECK(frames_to_process <= render_quantum_frames_) << "frames_to_process <= render_quantum_frames_";
  HandleNaN(delay_times_.Data(), frames_to_process, max_delay_time_);
  WriteBlock(source, frames_to_process);
  auto [done, write_index] = ProcessARateVector(destination, frames_to_process);
  if (done < frames_to_process) {
    write_index = ProcessARateScalar(done, write_index, destination, frames_to_process);
  }
  write_index_ = write_index;
}

std::tuple<unsigned, int> Delay::ProcessARateVector(float* destination, uint32_t frames_to_process) const {
  const int length = static_cast<int>(buffer_.size());
  const float* buffer = buffer_.Data();
  const float* delays = delay_times_.Data();
  int w = write_index_;
  unsigned k = 0;
  for (; k + 4 <= frames_to_process; k += 4) {
    for (unsigned j = 0; j < 4; ++j) {
      float r = static_cast<float>(w) + static_cast<float>(length) - std::max(delays[k + j], 0.0f) * sample_rate_;
      if (r >= length) {
        r -= static_cast<float>(length);
      }
      int i1 = static_cast<int>(std::floor(r));
      const float f = r - static_cast<float>(i1);
      if (i1 >= length) {
        i1 = 0;
      }
      const int i2 = i1 + 1 >= length ? 0 : i1 + 1;
      destination[k + j] = buffer[i1] + (buffer[i2] - buffer[i1]) * f;
      if (++w == length) {
        w = 0;
      }
    }
  }
  return {k, w};
}

int Delay::ProcessARateScalar(unsigned start, int write_index, float* destination, uint32_t frames_to_process) const {
  const int length = static_cast<int>(buffer_.size());
  const float* buffer = buffer_.Data();
  const float* delays = delay_times_.Data();
  int w = write_index;
  for (unsigned k = start; k < frames_to_process; ++k) {
    double r = w + length - std::max(static_cast<double>(delays[k]), 0.0) * sample_rate_;
    if (r >= length) {
      r -= length;
    }
    int i1 = static_cast<int>(std::floor(r));
    const double f = r - i1;
    if (i1 >= length) {
      i1 = 0;
    }
    const int i2 = i1 + 1 >= length ? 0 : i1 + 1;
    destination[k] = static_cast<float>(buffer[i1] + (buffer[i2] - buffer[i1]) * f);
    if (++w == length) {
      w = 0;
    }
  }
  return w;
}

void Delay::Reset() {
  buffer_.Zero();
}

}  // namespace blink
