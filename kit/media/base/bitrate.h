// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_BITRATE_H_
#define MEDIA_BASE_BITRATE_H_

// A requested bit rate: constant (target only) or variable (target and
// peak), in bits per second.
// A plain value; any thread.

#include <cstdint>
#include <string>

namespace media {

class Bitrate {
 public:
  enum class Mode { kConstant, kVariable };

  constexpr Bitrate() = default;
  static constexpr Bitrate ConstantBitrate(uint32_t target_bps) {
    return Bitrate(Mode::kConstant, target_bps, 0);
  }
  // `peak_bps` below `target_bps` is raised to it.
  static constexpr Bitrate VariableBitrate(uint32_t target_bps, uint32_t peak_bps) {
    return Bitrate(Mode::kVariable, target_bps, peak_bps < target_bps ? target_bps : peak_bps);
  }

  constexpr Mode mode() const { return mode_; }
  constexpr uint32_t target_bps() const { return target_bps_; }
  constexpr uint32_t peak_bps() const { return peak_bps_; }

  std::string ToString() const {
    return mode_ == Mode::kConstant
               ? "CBR: " + std::to_string(target_bps_) + " bps"
               : "VBR: target " + std::to_string(target_bps_) + " bps, peak " +
                     std::to_string(peak_bps_) + " bps";
  }

  constexpr friend bool operator==(const Bitrate&, const Bitrate&) = default;

 private:
  constexpr Bitrate(Mode mode, uint32_t target_bps, uint32_t peak_bps)
      : mode_(mode), target_bps_(target_bps), peak_bps_(peak_bps) {}

  Mode mode_ = Mode::kConstant;
  uint32_t target_bps_ = 0;
  uint32_t peak_bps_ = 0;
};

}  // namespace media

#endif  // MEDIA_BASE_BITRATE_H_
