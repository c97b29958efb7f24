// Copyright Orvo Studio authors.
#include "oqk/qt/enum_utils.h"

#include <gtest/gtest.h>
#include <QtCore/QObject>

namespace oqk_enum_test {
Q_NAMESPACE
enum class Codec { kH264 = 0, kHevc = 1, kInvalid = -1 };
Q_ENUM_NS(Codec)
}  // namespace oqk_enum_test

namespace oqk {
namespace {

using oqk_enum_test::Codec;

TEST(QStringToEnumTest, FindsExactKeyNamesOnly) {
  struct Case {
    const char* text;
    std::optional<Codec> expected;
  } cases[] = {
      {"kH264", Codec::kH264},        {"kHevc", Codec::kHevc},
      {"khevc", std::nullopt},     // Case matters.
      {"kInvalid", std::nullopt},  // Negative values are refused.
      {"Codec::kHevc", std::nullopt}, {"", std::nullopt},
      {"kH264 ", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qStringToEnum<Codec>(QString::fromUtf8(c.text)), c.expected) << c.text;
}

}  // namespace
}  // namespace oqk

#include "enum_utils_unittest.moc"
