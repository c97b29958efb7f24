// Copyright Orvo Studio authors.
#include "media/video/h264_annexb_to_avc_bitstream_converter.h"

#include <cstring>
#include <optional>

namespace media {

namespace {

using Codes = EncoderStatus::Codes;

constexpr uint8_t kNalSps = 7;
constexpr uint8_t kNalPps = 8;
constexpr uint8_t kNalAud = 9;
constexpr uint8_t kNalSpsExt = 13;

// The NAL units of an Annex B chunk, without their start codes and without
// the zero bytes that trail a unit before the next start code. Empty when
// the chunk does not begin with a start code (leading zeros allowed).
std::vector<std::span<const uint8_t>> SplitNalUnits(std::span<const uint8_t> input) {
  std::vector<std::span<const uint8_t>> units;
  const size_t n = input.size();
  size_t i = 0;
  auto find_start = [&](size_t from) -> std::optional<size_t> {
    for (size_t k = from; k + 2 < n; ++k) {
      if (input[k] == 0 && input[k + 1] == 0 && input[k + 2] == 1)
        return k;
    }
    return std::nullopt;
  };
  std::optional<size_t> start = find_start(0);
  if (!start)
    return units;
  for (size_t k = 0; k < *start; ++k) {
    if (input[k] != 0)
      return {};
  }
  i = *start + 3;
  while (i <= n) {
    std::optional<size_t> next = find_start(i);
    size_t end = next ? *next : n;
    size_t unit_end = end;
    while (unit_end > i && input[unit_end - 1] == 0)
      --unit_end;
    if (unit_end > i)
      units.push_back(input.subspan(i, unit_end - i));
    if (!next)
      break;
    i = *next + 3;
  }
  return units;
}

// Reads Exp-Golomb and fixed-width fields from an SPS payload with its
// emulation-prevention bytes removed.
class BitReader {
 public:
  explicit BitReader(std::vector<uint8_t> rbsp) : rbsp_(std::move(rbsp)) {}
  std::optional<uint32_t> ReadBits(int count) {
    uint32_t value = 0;
    for (int k = 0; k < count; ++k) {
      if (bit_ >= rbsp_.size() * 8)
        return std::nullopt;
      value = (value << 1) | ((rbsp_[bit_ / 8] >> (7 - bit_ % 8)) & 1);
      ++bit_;
    }
    return value;
  }
  std::optional<uint32_t> ReadUe() {
    int zeros = 0;
    while (true) {
      auto bit = ReadBits(1);
      if (!bit)
        return std::nullopt;
      if (*bit)
        break;
      if (++zeros > 31)
        return std::nullopt;
    }
    auto rest = ReadBits(zeros);
    if (!rest)
      return std::nullopt;
    return ((1u << zeros) - 1) + *rest;
  }

 private:
  std::vector<uint8_t> rbsp_;
  size_t bit_ = 0;
};

std::vector<uint8_t> ToRbsp(std::span<const uint8_t> unit) {
  std::vector<uint8_t> rbsp;
  rbsp.reserve(unit.size());
  int zeros = 0;
  for (uint8_t byte : unit) {
    if (zeros >= 2 && byte == 3) {
      zeros = 0;
      continue;
    }
    zeros = byte == 0 ? zeros + 1 : 0;
    rbsp.push_back(byte);
  }
  return rbsp;
}

// Fills the profile, level and (for High profiles) chroma and bit depths of
// `config` from an SPS NAL unit. False when the unit is too short.
bool ReadSpsFacts(std::span<const uint8_t> sps, AVCDecoderConfigurationRecord& config) {
  if (sps.size() < 4)
    return false;
  config.profile_indication = sps[1];
  config.profile_compatibility = sps[2];
  config.avc_level = sps[3];
  config.chroma_format = 1;
  config.bit_depth_luma_minus8 = 0;
  config.bit_depth_chroma_minus8 = 0;
  if (!AVCDecoderConfigurationRecord::HasHighProfileExtension(config.profile_indication))
    return true;
  BitReader reader(ToRbsp(sps.subspan(4)));
  auto sps_id = reader.ReadUe();
  auto chroma_format_idc = reader.ReadUe();
  if (!sps_id || !chroma_format_idc || *chroma_format_idc > 3)
    return false;
  if (*chroma_format_idc == 3 && !reader.ReadBits(1))
    return false;
  auto luma = reader.ReadUe();
  auto chroma = reader.ReadUe();
  if (!luma || !chroma || *luma > 7 || *chroma > 7)
    return false;
  config.chroma_format = static_cast<uint8_t>(*chroma_format_idc);
  config.bit_depth_luma_minus8 = static_cast<uint8_t>(*luma);
  config.bit_depth_chroma_minus8 = static_cast<uint8_t>(*chroma);
  return true;
}

}  // namespace

H264AnnexBToAvcBitstreamConverter::H264AnnexBToAvcBitstreamConverter() = default;
H264AnnexBToAvcBitstreamConverter::~H264AnnexBToAvcBitstreamConverter() = default;

// static
size_t H264AnnexBToAvcBitstreamConverter::CalculateNeededOutputBufferSize(
    std::span<const uint8_t> input) {
  size_t size = 0;
  for (const auto& unit : SplitNalUnits(input))
    size += 4 + unit.size();
  return size;
}

EncoderStatus H264AnnexBToAvcBitstreamConverter::ConvertChunk(std::span<const uint8_t> input,
                                                              std::span<uint8_t> output,
                                                              bool* config_changed,
                                                              size_t* size_out) {
  const std::vector<std::span<const uint8_t>> units = SplitNalUnits(input);
  if (units.empty())
    return EncoderStatus(Codes::kInvalidInputFrame, "No H.264 start code in the chunk.");

  std::vector<std::vector<uint8_t>> sps_list, pps_list, sps_ext_list;
  size_t needed = 0;
  for (const auto& unit : units) {
    const uint8_t type = unit[0] & 0x1F;
    if (type == kNalSps)
      sps_list.emplace_back(unit.begin(), unit.end());
    else if (type == kNalPps)
      pps_list.emplace_back(unit.begin(), unit.end());
    else if (type == kNalSpsExt)
      sps_ext_list.emplace_back(unit.begin(), unit.end());
    else if (type != kNalAud)
      needed += 4 + unit.size();
  }
  if (needed > output.size())
    return EncoderStatus(Codes::kInvalidOutputBuffer, "Output buffer too small.");

  bool changed = false;
  if (!sps_list.empty() || !pps_list.empty()) {
    AVCDecoderConfigurationRecord config = config_;
    if (!sps_list.empty()) {
      if (!ReadSpsFacts(sps_list.front(), config))
        return EncoderStatus(Codes::kInvalidInputFrame, "Unreadable sequence parameter set.");
      config.sps_list = std::move(sps_list);
      config.sps_ext_list = std::move(sps_ext_list);
    }
    if (!pps_list.empty())
      config.pps_list = std::move(pps_list);
    changed = !has_config_ || config.sps_list != config_.sps_list ||
              config.pps_list != config_.pps_list || config.sps_ext_list != config_.sps_ext_list;
    config_ = std::move(config);
    has_config_ = true;
  }

  size_t written = 0;
  for (const auto& unit : units) {
    const uint8_t type = unit[0] & 0x1F;
    if (type == kNalSps || type == kNalPps || type == kNalSpsExt || type == kNalAud)
      continue;
    const uint32_t length = static_cast<uint32_t>(unit.size());
    output[written++] = static_cast<uint8_t>(length >> 24);
    output[written++] = static_cast<uint8_t>(length >> 16);
    output[written++] = static_cast<uint8_t>(length >> 8);
    output[written++] = static_cast<uint8_t>(length);
    std::memcpy(output.data() + written, unit.data(), unit.size());
    written += unit.size();
  }
  if (config_changed)
    *config_changed = changed;
  if (size_out)
    *size_out = written;
  return EncoderStatus();
}

}  // namespace media
