// Copyright Orvo Studio authors.
#include "streamcore/capture/video/format_chain_step.h"

#include <array>
#include <cstdio>

namespace streamcore {

namespace {

template <typename Enum, size_t N>
std::string TextOf(Enum value, const std::array<const char*, N>& texts) {
  const auto index = static_cast<int32_t>(value);
  if (index < 0 || index >= static_cast<int32_t>(N))
    return "unknown";
  return texts[static_cast<size_t>(index)];
}

constexpr std::array<const char*, 7> kKindTexts = {
    "requested",      "negotiated",      "produced", "converted",
    "receiver-input", "renderer-output", "dropped",
};
constexpr std::array<const char*, 11> kComponentTexts = {
    "producer-params",
    "directshow-graph",
    "directshow-connection",
    "media-foundation-sink",
    "spout2-source",
    "avfoundation",
    "display-backend",
    "d3d-conversion",
    "client-conversion",
    "receiver",
    "renderer",
};
constexpr std::array<const char*, 4> kProvenanceTexts = {
    "observed",
    "configured",
    "assumed",
    "overridden",
};
constexpr std::array<const char*, 14> kReasonTexts = {
    "user-pixel-format-override",   "user-color-space-override",
    "hardware-accelerated-path",    "requested-format-matched",
    "requested-format-unsupported", "decompressor-inserted",
    "converter-inserted",           "converted-to-i420",
    "converted-y16-to-argb",        "external-buffer-passthrough",
    "color-metadata-invalid",       "color-space-unrepresentable",
    "color-space-override-ignored", "requested-frame-rate-unsupported",
};

}  // namespace

std::string ToString(FormatChainStepKind kind) {
  return TextOf(kind, kKindTexts);
}
std::string ToString(FormatChainComponent component) {
  return TextOf(component, kComponentTexts);
}
std::string ToString(FormatChainProvenance provenance) {
  return TextOf(provenance, kProvenanceTexts);
}
std::string ToString(FormatChainReason reason) {
  return TextOf(reason, kReasonTexts);
}

std::string CaptureFormatDescriptor::ToString() const {
  std::string text = media::VideoPixelFormatToString(pixel_format);
  if (!detail.empty())
    text += "/" + detail;
  if (frame_size.width() != 0 && frame_size.height() != 0)
    text += " " + frame_size.ToString();
  if (frame_rate > 0.0f) {
    char rate[48];
    std::snprintf(rate, sizeof(rate), " @ %.2f", static_cast<double>(frame_rate));
    text += rate;
  } else if (frame_rate == kFormatChainFrameRateUnchanged) {
    text += " @ unchanged";
  }
  if (color_space.IsValid())
    text += " " + color_space.ToString();
  return text;
}

std::string FormatChainStep::ToString() const {
  std::string text = streamcore::ToString(kind) + " " + streamcore::ToString(component) + " (" +
                     streamcore::ToString(provenance) + "): " + format.ToString();
  if (drop_reason)
    text += " drop-reason=" + streamcore::ToString(*drop_reason);
  if (!reasons.empty()) {
    text += " [";
    for (size_t i = 0; i < reasons.size(); ++i)
      text += (i ? ", " : "") + streamcore::ToString(reasons[i]);
    text += "]";
  }
  return text;
}

std::string FormatChainSnapshot::ToString() const {
  std::string text = "generation " + std::to_string(generation);
  for (const auto& step : steps)
    text += "\n    " + step.ToString();
  return text;
}

}  // namespace streamcore
