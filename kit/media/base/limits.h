// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_LIMITS_H_
#define MEDIA_BASE_LIMITS_H_

// Bounds that audio parameters and buses are validated against.

namespace media::limits {

// The audio engine mixes at most 32 channels; no device of the system has more.
inline constexpr int kMaxChannels = 32;
// The range of sample rates an audio buffer or stream may have.
inline constexpr int kMinSampleRate = 3000;
inline constexpr int kMaxSampleRate = 768000;
// One second at the highest rate: no callback carries more than that.
inline constexpr int kMaxSamplesPerPacket = kMaxSampleRate;

}  // namespace media::limits

#endif  // MEDIA_BASE_LIMITS_H_
