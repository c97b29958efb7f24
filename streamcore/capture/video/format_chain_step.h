// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_STEP_H_
#define STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_STEP_H_

// The vocabulary of a format chain: what one stage of a capture path asked
// for, negotiated, produced or converted to, and why. Plain values, any
// thread. The numbers of the enumerations are shown to users in device dumps
// and compared by the camera views: never renumber.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/base/video_types.h"
#include "streamcore/capture/video/video_capture_frame_drop_reason.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

enum class FormatChainStepKind : int32_t {
  kRequested = 0,
  kNegotiated = 1,
  kProduced = 2,
  kConverted = 3,
  kReceiverInput = 4,
  kRendererOutput = 5,
  kDropped = 6,
};

enum class FormatChainComponent : int32_t {
  kProducerParams = 0,
  kDirectShowGraph = 1,
  kDirectShowConnection = 2,
  kMediaFoundationSink = 3,
  kSpout2Source = 4,
  kAvFoundation = 5,
  kDisplayBackend = 6,
  kD3dConversion = 7,
  kClientConversion = 8,
  kReceiver = 9,
  kRenderer = 10,
};

enum class FormatChainProvenance : int32_t {
  kObserved = 0,
  kConfigured = 1,
  kAssumed = 2,
  kOverridden = 3,
};

enum class FormatChainReason : int32_t {
  kUserPixelFormatOverride = 0,
  kUserColorSpaceOverride = 1,
  kHardwareAcceleratedPath = 2,
  kRequestedFormatMatched = 3,
  kRequestedFormatUnsupported = 4,
  kDecompressorInserted = 5,
  kConverterInserted = 6,
  kConvertedToI420 = 7,
  kConvertedY16ToArgb = 8,
  kExternalBufferPassthrough = 9,
  kColorMetadataInvalid = 10,
  kColorSpaceUnrepresentable = 11,
  kColorSpaceOverrideIgnored = 12,
  kRequestedFrameRateUnsupported = 13,
};

// "requested", "client-conversion", "observed", "converted-to-i420";
// "unknown" for a value outside its list.
std::string ToString(FormatChainStepKind kind);
std::string ToString(FormatChainComponent component);
std::string ToString(FormatChainProvenance provenance);
std::string ToString(FormatChainReason reason);

// A frame rate of exactly this means "as the previous step".
inline constexpr float kFormatChainFrameRateUnchanged = -1.0f;

struct CaptureFormatDescriptor {
  // "PIXEL_FORMAT_I420/from:PIXEL_FORMAT_Y16 640x480 @ 30.00 <colour space>",
  // leaving out what was not reported.
  std::string ToString() const;
  friend bool operator==(const CaptureFormatDescriptor&, const CaptureFormatDescriptor&) = default;

  media::VideoPixelFormat pixel_format = media::PIXEL_FORMAT_UNKNOWN;
  gfx::ColorSpace color_space;
  gfx::Size frame_size;
  float frame_rate = 0.0f;
  std::string detail;
};

struct FormatChainStep {
  // "converted client-conversion (observed): <format> drop-reason=... [r1, r2]".
  std::string ToString() const;
  friend bool operator==(const FormatChainStep&, const FormatChainStep&) = default;

  FormatChainStepKind kind = FormatChainStepKind::kRequested;
  FormatChainComponent component = FormatChainComponent::kProducerParams;
  CaptureFormatDescriptor format;
  std::vector<FormatChainReason> reasons;
  FormatChainProvenance provenance = FormatChainProvenance::kObserved;
  std::optional<VideoCaptureFrameDropReason> drop_reason;
};

using FormatChainSteps = std::vector<FormatChainStep>;

struct FormatChainSnapshot {
  // "generation N", then each step on its own line, indented by four spaces.
  std::string ToString() const;
  friend bool operator==(const FormatChainSnapshot&, const FormatChainSnapshot&) = default;

  // 1 for a recorder's first publish, one more for each later one.
  uint64_t generation = 0;
  FormatChainSteps steps;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_STEP_H_
