// Copyright Orvo Studio authors.
#include "streamcore/frame_source_id.h"

#include <sstream>

#include <gtest/gtest.h>

namespace streamcore {
namespace {

class FrameSourceIDTest : public testing::Test {
 protected:
  void SetUp() override { FrameSourceID::ClearRegisteredNamesForTesting(); }
  void TearDown() override { FrameSourceID::ClearRegisteredNamesForTesting(); }
};

TEST_F(FrameSourceIDTest, TextFormsOfTheMainCanvasIdentifier) {
  const FrameSourceID main(base::Token(1, 0));
  EXPECT_EQ(main.ToString(), "01" + std::string(30, '0'));
  EXPECT_EQ(main.ToName(), std::string(15, '0') + "1" + std::string(16, '0'));
  FrameSourceID::RegisterExternalName(main, "main");
  EXPECT_EQ(main.ToName(), "main");
  std::ostringstream out;
  out << main;
  EXPECT_EQ(out.str(), "main");
  EXPECT_EQ(main.ToString(), "01" + std::string(30, '0'));
}

TEST_F(FrameSourceIDTest, FromStringReadsBackToStringAndRefusesOtherText) {
  const FrameSourceID id(base::Token(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull));
  EXPECT_EQ(FrameSourceID::FromString(id.ToString()), id);
  std::string lower = id.ToString();
  for (char& c : lower)
    c = static_cast<char>(std::tolower(c));
  EXPECT_EQ(FrameSourceID::FromString(lower), id);
  for (const std::string& bad : {id.ToString().substr(1), id.ToString() + "0",
                                 id.ToString().substr(1) + "G", id.token().ToString() + "x"}) {
    EXPECT_EQ(FrameSourceID::FromString(bad), std::nullopt) << bad;
  }
}

TEST_F(FrameSourceIDTest, NamesAreReplacedRemovedAndLookedUpInIdentifierOrder) {
  const FrameSourceID low(base::Token(1, 0));
  const FrameSourceID high(base::Token(2, 0));
  FrameSourceID::RegisterExternalName(high, "shared");
  FrameSourceID::RegisterExternalName(low, "first");
  FrameSourceID::RegisterExternalName(low, "shared");
  EXPECT_EQ(FrameSourceID::LookupRegisteredName(low), "shared");
  EXPECT_EQ(FrameSourceID::FromName("shared"), low);
  EXPECT_EQ(FrameSourceID::FromName("first"), std::nullopt);
  EXPECT_EQ(FrameSourceID::FromName(low.ToString()), std::nullopt);

  FrameSourceID::UnregisterExternalName(FrameSourceID(base::Token(9, 9)));
  FrameSourceID::UnregisterExternalName(low);
  EXPECT_EQ(FrameSourceID::FromName("shared"), high);
  EXPECT_EQ(low.ToName(), low.token().ToString());
  const FrameSourceID named = FrameSourceID::CreateNamed("portrait");
  EXPECT_EQ(FrameSourceID::FromName("portrait"), named);
  EXPECT_NE(FrameSourceID::Create(), FrameSourceID::Create());
}

}  // namespace
}  // namespace streamcore
