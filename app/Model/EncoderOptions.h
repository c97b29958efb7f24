// Copyright Orvo Studio authors.
#pragma once

// The single encoder-options dictionary that preference files kept before
// outputs had tracks. Nothing writes it any more; the preferences migration
// upgrades it with Migrate() and then hands its values to the tracks of the
// outputs it builds.
//
// Threading: any; pure functions over a dictionary.

#include "base/values.h"

namespace Orvo::EncoderOptions {

namespace DictKeys {
namespace V2 {
inline constexpr char kVideoFormat[] = "videoFormat";
} // namespace V2
namespace V4 {
inline constexpr char kVersion[] = "version";
inline constexpr char kEncoder[] = "encoder";
inline constexpr char kKeyFrameInterval[] = "keyFrameInterval";
inline constexpr char kFrameWidth[] = "frameWidth";
inline constexpr char kFrameHeight[] = "frameHeight";
inline constexpr char kFrameRate[] = "frameRate";
inline constexpr char kAudioBitrate[] = "audioBitrate";
inline constexpr char kAudioCodec[] = "audioCodec";
inline constexpr char kVideoCodec[] = "videoCodec";
inline constexpr char kLatencyMode[] = "latencyMode";
inline constexpr char kPeakBitrate[] = "peakBitrate";
inline constexpr char kTargetBitrate[] = "targetBitrate";
inline constexpr char kQualityPreset[] = "qualityPreset";
} // namespace V4
} // namespace DictKeys

// Upgrades a legacy dictionary in place, by its "version" (missing or not an
// integer counts as 0); leaves "version" and every other key as it was.
// Versions 4 and above, or negative, are left untouched.
void Migrate(base::Value::Dict& dict);

} // namespace Orvo::EncoderOptions
