// Copyright Orvo Studio authors.
#include "media/video/avc_decoder_configuration_record.h"

namespace media {

namespace {

void PutUnit(std::vector<uint8_t>& out, const std::vector<uint8_t>& unit) {
  out.push_back(static_cast<uint8_t>(unit.size() >> 8));
  out.push_back(static_cast<uint8_t>(unit.size()));
  out.insert(out.end(), unit.begin(), unit.end());
}

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : data_(data) {}
  bool Read(uint8_t& value) {
    if (pos_ >= data_.size())
      return false;
    value = data_[pos_++];
    return true;
  }
  bool ReadUnit(std::vector<uint8_t>& unit) {
    uint8_t high, low;
    if (!Read(high) || !Read(low))
      return false;
    const size_t size = (size_t{high} << 8) | low;
    if (size == 0 || data_.size() - pos_ < size)
      return false;
    unit.assign(data_.begin() + pos_, data_.begin() + pos_ + size);
    pos_ += size;
    return true;
  }
  bool AtEnd() const { return pos_ == data_.size(); }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

bool UnitsFit(const std::vector<std::vector<uint8_t>>& units) {
  for (const auto& unit : units) {
    if (unit.empty() || unit.size() > 0xFFFF)
      return false;
  }
  return true;
}

}  // namespace

// static
bool AVCDecoderConfigurationRecord::HasHighProfileExtension(uint8_t profile_indication) {
  return profile_indication == 100 || profile_indication == 110 || profile_indication == 122 ||
         profile_indication == 144;
}

bool AVCDecoderConfigurationRecord::Serialize(std::vector<uint8_t>& out) const {
  if (sps_list.size() > 31 || pps_list.size() > 255 || sps_ext_list.size() > 255 ||
      !UnitsFit(sps_list) || !UnitsFit(pps_list) || !UnitsFit(sps_ext_list) ||
      (length_size != 1 && length_size != 2 && length_size != 4)) {
    return false;
  }
  out.clear();
  out.push_back(version);
  out.push_back(profile_indication);
  out.push_back(profile_compatibility);
  out.push_back(avc_level);
  out.push_back(0xFC | (length_size - 1));  // 6 reserved bits set.
  out.push_back(0xE0 | static_cast<uint8_t>(sps_list.size()));  // 3 reserved bits set.
  for (const auto& sps : sps_list)
    PutUnit(out, sps);
  out.push_back(static_cast<uint8_t>(pps_list.size()));
  for (const auto& pps : pps_list)
    PutUnit(out, pps);
  if (HasHighProfileExtension(profile_indication)) {
    out.push_back(0xFC | (chroma_format & 0x3));
    out.push_back(0xF8 | (bit_depth_luma_minus8 & 0x7));
    out.push_back(0xF8 | (bit_depth_chroma_minus8 & 0x7));
    out.push_back(static_cast<uint8_t>(sps_ext_list.size()));
    for (const auto& ext : sps_ext_list)
      PutUnit(out, ext);
  }
  return true;
}

bool AVCDecoderConfigurationRecord::Parse(std::span<const uint8_t> data) {
  Reader reader(data);
  uint8_t byte;
  if (!reader.Read(version) || version != 1 || !reader.Read(profile_indication) ||
      !reader.Read(profile_compatibility) || !reader.Read(avc_level) || !reader.Read(byte)) {
    return false;
  }
  length_size = (byte & 0x3) + 1;
  if (length_size == 3)
    return false;
  if (!reader.Read(byte))
    return false;
  sps_list.assign(byte & 0x1F, {});
  for (auto& sps : sps_list) {
    if (!reader.ReadUnit(sps))
      return false;
  }
  if (!reader.Read(byte))
    return false;
  pps_list.assign(byte, {});
  for (auto& pps : pps_list) {
    if (!reader.ReadUnit(pps))
      return false;
  }
  sps_ext_list.clear();
  if (HasHighProfileExtension(profile_indication) && !reader.AtEnd()) {
    if (!reader.Read(byte))
      return false;
    chroma_format = byte & 0x3;
    if (!reader.Read(byte))
      return false;
    bit_depth_luma_minus8 = byte & 0x7;
    if (!reader.Read(byte))
      return false;
    bit_depth_chroma_minus8 = byte & 0x7;
    if (!reader.Read(byte))
      return false;
    sps_ext_list.assign(byte, {});
    for (auto& ext : sps_ext_list) {
      if (!reader.ReadUnit(ext))
        return false;
    }
  }
  return reader.AtEnd();
}

}  // namespace media
