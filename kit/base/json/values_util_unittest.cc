// Copyright Orvo Studio authors.
#include "base/json/values_util.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(ValuesUtilTest, Int64AndTimeDeltaRoundTripAsDecimalText) {
  for (int64_t n : {int64_t{0}, int64_t{-1}, int64_t{1} << 53 | 1,
                    std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    const Value value = Int64ToValue(n);
    EXPECT_EQ(value, Value(std::to_string(n)));
    EXPECT_EQ(ValueToInt64(value), n);
    EXPECT_EQ(ValueToTimeDelta(TimeDeltaToValue(Microseconds(n))), Microseconds(n));
  }
}

TEST(ValuesUtilTest, TimeIsStoredAsMicrosecondsSince1601) {
  const Time epoch = Time::UnixEpoch();
  EXPECT_EQ(TimeToValue(epoch), Value("11644473600000000"));
  const Time later = epoch + Milliseconds(1234);
  EXPECT_EQ(ValueToTime(TimeToValue(later)), later);
  EXPECT_EQ(ValueToTime(Value("0")), Time());
}

TEST(ValuesUtilTest, FilePathRoundTripsAsUtf8Text) {
  const FilePath path("/tmp/d\xC3\xA9j\xC3\xA0/file name.json");
  EXPECT_EQ(FilePathToValue(path), Value(path.value()));
  EXPECT_EQ(ValueToFilePath(FilePathToValue(path)), path);
}

TEST(ValuesUtilTest, TokenTextIsHighHalfFirstEachHalfLittleEndian) {
  const UnguessableToken token =
      *UnguessableToken::Deserialize(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull);
  EXPECT_EQ(UnguessableTokenToValue(token), Value("EFCDAB89674523011032547698BADCFE"));
  EXPECT_EQ(ValueToUnguessableToken(Value("efcdab89674523011032547698badcfe")), token);

  const UnguessableToken random = UnguessableToken::Create();
  EXPECT_EQ(ValueToUnguessableToken(UnguessableTokenToValue(random)), random);
}

TEST(ValuesUtilTest, ReadersRefuseAnythingButTheWrittenForm) {
  const Value refused[] = {
      Value(),     Value(5),    Value(1.5),  Value(Value::List()), Value(""),
      Value(" 5"), Value("5 "), Value("5x"), Value("1e3"),         Value("99999999999999999999"),
  };
  for (const Value& value : refused) {
    EXPECT_EQ(ValueToInt64(value), std::nullopt) << value;
    EXPECT_EQ(ValueToTimeDelta(value), std::nullopt) << value;
    EXPECT_EQ(ValueToTime(value), std::nullopt) << value;
  }
  EXPECT_EQ(ValueToInt64(nullptr), std::nullopt);
  EXPECT_EQ(ValueToTime(nullptr), std::nullopt);
  EXPECT_EQ(ValueToFilePath(nullptr), std::nullopt);
  EXPECT_EQ(ValueToFilePath(Value(1)), std::nullopt);

  const char* const bad_tokens[] = {
      "00000000000000000000000000000000",   // The empty token.
      "EFCDAB89674523011032547698BADCF",    // 31 digits.
      "EFCDAB89674523011032547698BADCFE0",  // 33 digits.
      "EFCDAB89674523011032547698BADCFG",   // Not hex.
      "0xCDAB89674523011032547698BADCFE",  "+FCDAB89674523011032547698BADCFE", "",
  };
  for (const char* text : bad_tokens) {
    EXPECT_EQ(ValueToUnguessableToken(Value(text)), std::nullopt) << text;
  }
  EXPECT_EQ(ValueToUnguessableToken(Value(7)), std::nullopt);
  EXPECT_EQ(ValueToUnguessableToken(nullptr), std::nullopt);
}

}  // namespace
}  // namespace base
