// Copyright Orvo Studio authors.
#include "media/video/h264_annexb_to_avc_bitstream_converter.h"

#include <gtest/gtest.h>

namespace media {
namespace {

// A High-profile SPS (profile 100, level 3.1, 4:2:0, 8 bit), a PPS, an AUD
// and one IDR slice, each behind a start code (3- and 4-byte forms).
const std::vector<uint8_t> kSps = {0x67, 0x64, 0x00, 0x1F, 0xAC, 0xD9, 0x40, 0x50};
const std::vector<uint8_t> kPps = {0x68, 0xEB, 0xE3, 0xCB};
const std::vector<uint8_t> kIdr = {0x65, 0x88, 0x84, 0x00, 0x21};

std::vector<uint8_t> AnnexB(std::initializer_list<std::vector<uint8_t>> units) {
  std::vector<uint8_t> out;
  bool four = true;
  for (const auto& unit : units) {
    if (four)
      out.push_back(0);
    out.insert(out.end(), {0, 0, 1});
    out.insert(out.end(), unit.begin(), unit.end());
    four = !four;
  }
  return out;
}

struct Converted {
  EncoderStatus status;
  std::vector<uint8_t> sample;
  bool config_changed = false;
};

Converted Convert(H264AnnexBToAvcBitstreamConverter& converter, const std::vector<uint8_t>& in) {
  Converted result;
  result.sample.resize(H264AnnexBToAvcBitstreamConverter::CalculateNeededOutputBufferSize(in));
  size_t size = 0;
  result.status = converter.ConvertChunk(in, result.sample, &result.config_changed, &size);
  result.sample.resize(size);
  return result;
}

TEST(H264AnnexBToAvcBitstreamConverterTest, ParameterSetsMoveToTheRecordAndUnitsGetLengths) {
  H264AnnexBToAvcBitstreamConverter converter;
  Converted first = Convert(converter, AnnexB({{0x09, 0xF0}, kSps, kPps, kIdr}));
  ASSERT_TRUE(first.status.is_ok());
  EXPECT_TRUE(first.config_changed);
  std::vector<uint8_t> expected = {0, 0, 0, 5};
  expected.insert(expected.end(), kIdr.begin(), kIdr.end());
  EXPECT_EQ(first.sample, expected);

  std::vector<uint8_t> record;
  ASSERT_TRUE(converter.GetCurrentConfig().Serialize(record));
  AVCDecoderConfigurationRecord parsed;
  ASSERT_TRUE(parsed.Parse(record));
  EXPECT_EQ(parsed.profile_indication, 100);
  EXPECT_EQ(parsed.avc_level, 0x1F);
  EXPECT_EQ(parsed.length_size, 4);
  EXPECT_EQ(parsed.chroma_format, 1);
  EXPECT_EQ(parsed.sps_list, std::vector<std::vector<uint8_t>>{kSps});
  EXPECT_EQ(parsed.pps_list, std::vector<std::vector<uint8_t>>{kPps});
  // Version, profile, compatibility, level, 0xFC|3, 0xE0|1, then the SPS.
  EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 6),
            (std::vector<uint8_t>{1, 100, 0, 0x1F, 0xFF, 0xE1}));
}

TEST(H264AnnexBToAvcBitstreamConverterTest, ReportsAChangeOnlyWhenTheParameterSetsDiffer) {
  H264AnnexBToAvcBitstreamConverter converter;
  ASSERT_TRUE(Convert(converter, AnnexB({kSps, kPps, kIdr})).config_changed);
  EXPECT_FALSE(Convert(converter, AnnexB({kSps, kPps, kIdr})).config_changed);
  EXPECT_FALSE(Convert(converter, AnnexB({{0x41, 0x9A}})).config_changed);
  std::vector<uint8_t> other_pps = {0x68, 0xEE, 0x3C, 0x80};
  EXPECT_TRUE(Convert(converter, AnnexB({kSps, other_pps, kIdr})).config_changed);
}

TEST(H264AnnexBToAvcBitstreamConverterTest, MalformedInputIsRefusedAndChangesNothing) {
  H264AnnexBToAvcBitstreamConverter converter;
  ASSERT_TRUE(Convert(converter, AnnexB({kSps, kPps, kIdr})).status.is_ok());
  EXPECT_EQ(Convert(converter, {0x65, 0x88, 0x84}).status.code(),
            EncoderStatus::Codes::kInvalidInputFrame);
  EXPECT_EQ(Convert(converter, AnnexB({{0x67, 0x64}, kIdr})).status.code(),
            EncoderStatus::Codes::kInvalidInputFrame);
  EXPECT_EQ(converter.GetCurrentConfig().sps_list, std::vector<std::vector<uint8_t>>{kSps});
}

}  // namespace
}  // namespace media
