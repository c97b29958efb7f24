// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_UTILITIES_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_UTILITIES_H_

// Time, frame and level conversions of the audio engine.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/time/time.h"
#include "streamcore/webaudio/web_audio_latency_hint.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"

namespace blink::audio_utilities {

enum SampleFrameRounding { kRoundToNearest = 0, kRoundDown = 1, kRoundUp = 2 };

float DecibelsToLinear(float decibels);
float LinearToDecibels(float linear);
double DiscreteTimeConstantForSampleRate(double time_constant, double sample_rate);
// Places the time on a grid 1024 times finer than frames first, so a time
// within 1/2048 frame of an integer rounds to it before floor or ceiling.
uint64_t TimeToSampleFrame(double time, double sample_rate, int rounding = kRoundToNearest);
// frames × 1,000,000 as float, ÷ rate, truncated to whole microseconds.
base::TimeDelta FramesToTime(uint64_t frames, float sample_rate);
bool IsValidAudioBufferSampleRate(float sample_rate);
float MinAudioBufferSampleRate();
float MaxAudioBufferSampleRate();
bool IsPowerOfTwo(size_t x);
std::string GetSinkIdForTracing(const WebAudioSinkDescriptor& sink_descriptor);
std::string GetSinkInfoForTracing(const WebAudioSinkDescriptor& sink_descriptor,
                                  const WebAudioLatencyHint& latency_hint,
                                  int channel_count,
                                  float sample_rate,
                                  int callback_buffer_size);

}  // namespace blink::audio_utilities

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_UTILITIES_H_
