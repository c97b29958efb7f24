// Copyright Orvo Studio authors.
#ifndef MEDIA_VIDEO_AVC_DECODER_CONFIGURATION_RECORD_H_
#define MEDIA_VIDEO_AVC_DECODER_CONFIGURATION_RECORD_H_

// The AVC decoder configuration record ("avcC", ISO/IEC 14496-15 5.3.3.1):
// the parameter sets and stream facts a muxer writes once, ahead of the
// length-prefixed samples.
//
// Guarantees: Serialize() writes the High-profile extension (chroma format,
// bit depths, SPS extensions) for profiles 100, 110, 122 and 144, as the
// standard requires; Parse() reads what Serialize() writes and refuses
// truncated or inconsistent input.
// A plain value; any thread.

#include <cstdint>
#include <span>
#include <vector>

namespace media {

struct AVCDecoderConfigurationRecord {
  uint8_t version = 1;
  uint8_t profile_indication = 0;
  uint8_t profile_compatibility = 0;
  uint8_t avc_level = 0;
  uint8_t length_size = 4;  // Bytes of each NAL unit's length field: 1, 2 or 4.
  std::vector<std::vector<uint8_t>> sps_list;
  std::vector<std::vector<uint8_t>> pps_list;
  // High-profile extension.
  uint8_t chroma_format = 1;
  uint8_t bit_depth_luma_minus8 = 0;
  uint8_t bit_depth_chroma_minus8 = 0;
  std::vector<std::vector<uint8_t>> sps_ext_list;

  // False when a list is too long (over 31 SPS, 255 PPS) or a unit over
  // 65535 bytes: the record cannot say it.
  bool Serialize(std::vector<uint8_t>& out) const;
  bool Parse(std::span<const uint8_t> data);

  static bool HasHighProfileExtension(uint8_t profile_indication);
};

}  // namespace media

#endif  // MEDIA_VIDEO_AVC_DECODER_CONFIGURATION_RECORD_H_
