// Copyright Orvo Studio authors.
#include "ui/display/stable_display_id.h"

#include <regex>
#include <vector>

#include "gtest/gtest.h"

namespace display {
namespace {

// A base block with a valid header and checksum; `serial` goes where the
// panel's serial number lives (bytes 12 to 15).
std::vector<uint8_t> MakeEdid(uint8_t serial) {
  std::vector<uint8_t> edid(128, 0);
  const uint8_t header[] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
  std::copy(std::begin(header), std::end(header), edid.begin());
  edid[8] = 0x10;
  edid[9] = 0xac;
  edid[12] = serial;
  uint8_t sum = 0;
  for (size_t i = 0; i < 127; ++i) {
    sum = static_cast<uint8_t>(sum + edid[i]);
  }
  edid[127] = static_cast<uint8_t>(0x100 - sum);
  return edid;
}

bool IsUpperUuid(const std::string& id) {
  static const std::regex kForm("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
  return std::regex_match(id, kForm);
}

TEST(StableDisplayIdTest, EdidNamesThePanelWhateverThePort) {
  const std::vector<uint8_t> edid = MakeEdid(7);
  const std::string on_hdmi = StableDisplayId(edid, "HDMI-1");
  EXPECT_TRUE(IsUpperUuid(on_hdmi)) << on_hdmi;
  EXPECT_EQ(on_hdmi, StableDisplayId(edid, "DP-2"));
  EXPECT_NE(on_hdmi, StableDisplayId(MakeEdid(8), "HDMI-1"));
  // Extension blocks (which some drivers append later) do not change it.
  std::vector<uint8_t> extended = edid;
  extended.resize(256, 0x42);
  EXPECT_EQ(on_hdmi, StableDisplayId(extended, "HDMI-1"));
}

TEST(StableDisplayIdTest, WithoutAValidEdidTheNameDecides) {
  std::vector<uint8_t> bad_checksum = MakeEdid(7);
  bad_checksum[127] ^= 1;
  std::vector<uint8_t> truncated = MakeEdid(7);
  truncated.resize(64);
  for (const std::vector<uint8_t>& edid : {std::vector<uint8_t>(), bad_checksum, truncated}) {
    const std::string id = StableDisplayId(edid, "screen");
    EXPECT_TRUE(IsUpperUuid(id)) << id;
    EXPECT_EQ(id, StableDisplayId({}, "screen"));
    EXPECT_NE(id, StableDisplayId({}, "HDMI-1"));
  }
}

}  // namespace
}  // namespace display
