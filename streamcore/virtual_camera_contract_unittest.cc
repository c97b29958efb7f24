// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_contract.h"

#include <gtest/gtest.h>

#include <string>

namespace streamcore {
namespace {

TEST(VirtualCameraContractTest, ConnectionModelCompatibility) {
  const std::string bundle = kVirtualCameraBundleIdentifier;
  struct Case {
    std::string model;
    bool compatible;
  };
  const Case cases[] = {
      {kVirtualCameraConnectionModel, true},
      {bundle + "/1.0.0;protocol=1.0;capabilities=15", true},
      {bundle + "/1.0.99;protocol=1.7;capabilities=31", true},
      {bundle + "/1.0.1;protocol=1.0;capabilities=255", true},
      {bundle + "/1.1.0;protocol=1.0;capabilities=15", false},
      {bundle + "/2.0.0;protocol=1.0;capabilities=15", false},
      {bundle + "/1.0.1;protocol=2.0;capabilities=15", false},
      {bundle + "/1.0.1;protocol=1.0;capabilities=14", false},
      {bundle + "/1.0.1;protocol=1.0;capabilities=7", false},
      {bundle + "/1.0;protocol=1.0;capabilities=15", false},
      {bundle + "/1.0.1.2;protocol=1.0;capabilities=15", false},
      {bundle + "/1.0.1;protocol=1;capabilities=15", false},
      {bundle + "/1.0.1;protocol=1.0;capabilities=15;", false},
      {bundle + "/1.0.1;protocol=1.0;capabilities=", false},
      {bundle + "/1.0.1;protocol=1.0;capabilities=+15", false},
      {bundle + "/1.0.1;capabilities=15;protocol=1.0", false},
      {bundle + "/1.0.1;protocol=1.0;capabilities=99999999999999999999999", false},
      {"com.example.other/1.0.1;protocol=1.0;capabilities=15", false},
      {bundle + "x/1.0.1;protocol=1.0;capabilities=15", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsCompatibleVirtualCameraConnectionModel(c.model), c.compatible) << c.model;
}

TEST(VirtualCameraContractTest, MessagesAreReadOnlyWithTheirExactSizeAndType) {
  vcam::Status status;
  status.status = kVirtualCameraStatusStop;
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(&status), sizeof(status));
  auto read = vcam::ReadMessage<vcam::Status>(bytes, vcam::MessageType::kStatus);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->status, kVirtualCameraStatusStop);
  EXPECT_FALSE(vcam::ReadMessage<vcam::Status>(bytes.first(sizeof(status) - 1),
                                               vcam::MessageType::kStatus));
  EXPECT_FALSE(vcam::ReadMessage<vcam::Status>(bytes, vcam::MessageType::kFrame));
  EXPECT_FALSE(vcam::PeekMessageType(bytes.first(3)).has_value());
}

}  // namespace
}  // namespace streamcore
