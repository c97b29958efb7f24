// Copyright Orvo Studio authors.
#include "media/base/encoder_status.h"

#include <gtest/gtest.h>

namespace media {
namespace {

TEST(EncoderStatusTest, CarriesCodeMessageDataAndCause) {
  EncoderStatus status =
      EncoderStatus(EncoderStatus::Codes::kEncoderFailedEncode, "Unexpected frame format.")
          .WithData("IsMappable", base::Value(true))
          .WithData("format", base::Value(3))
          .AddCause(EncoderStatus(EncoderStatus::Codes::kScalingError));
  EXPECT_FALSE(status.is_ok());
  EXPECT_EQ(status.code(), EncoderStatus::Codes::kEncoderFailedEncode);
  EXPECT_EQ(status.message(), "Unexpected frame format.");
  EXPECT_EQ(status.data().FindBool("IsMappable"), true);
  EXPECT_EQ(status.data().FindInt("format"), 3);
  ASSERT_NE(status.cause(), nullptr);
  EXPECT_EQ(status.cause()->code(), EncoderStatus::Codes::kScalingError);
}

TEST(EncoderStatusTest, CopiesDoNotSeeLaterChangesOfEachOther) {
  EncoderStatus first(EncoderStatus::Codes::kEncoderInitializationError, "a");
  EncoderStatus second = first;
  second = std::move(second).WithData("error", base::Value(-1));
  EXPECT_TRUE(first.data().empty());
  EXPECT_EQ(second.data().FindInt("error"), -1);
  EXPECT_EQ(second.message(), "a");
  EXPECT_TRUE(EncoderStatus().is_ok());
  EXPECT_EQ(EncoderStatus().message(), "");
}

}  // namespace
}  // namespace media
