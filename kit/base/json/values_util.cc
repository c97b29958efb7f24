// Copyright Orvo Studio authors.
#include "base/json/values_util.h"

#include <string>
#include <vector>

#include "base/strings/string_number_conversions.h"

namespace base {

namespace {

constexpr size_t kTokenBytes = 16;

void AppendLittleEndian(uint64_t word, uint8_t* out) {
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<uint8_t>(word >> (8 * i));
}

uint64_t ReadLittleEndian(const uint8_t* in) {
  uint64_t word = 0;
  for (int i = 7; i >= 0; --i)
    word = word << 8 | in[i];
  return word;
}

}  // namespace

Value Int64ToValue(int64_t integer) {
  return Value(NumberToString(integer));
}

std::optional<int64_t> ValueToInt64(const Value* value) {
  return value ? ValueToInt64(*value) : std::nullopt;
}

std::optional<int64_t> ValueToInt64(const Value& value) {
  const std::string* text = value.GetIfString();
  int64_t integer;
  if (!text || !StringToInt64(*text, &integer))
    return std::nullopt;
  return integer;
}

Value TimeDeltaToValue(TimeDelta time_delta) {
  return Int64ToValue(time_delta.InMicroseconds());
}

std::optional<TimeDelta> ValueToTimeDelta(const Value* value) {
  return value ? ValueToTimeDelta(*value) : std::nullopt;
}

std::optional<TimeDelta> ValueToTimeDelta(const Value& value) {
  const std::optional<int64_t> micros = ValueToInt64(value);
  if (!micros)
    return std::nullopt;
  return Microseconds(*micros);
}

Value TimeToValue(Time time) {
  // Time counts microseconds from 1601-01-01 internally; that count is the
  // stored form.
  return Int64ToValue(time.ToInternalValue());
}

std::optional<Time> ValueToTime(const Value* value) {
  return value ? ValueToTime(*value) : std::nullopt;
}

std::optional<Time> ValueToTime(const Value& value) {
  const std::optional<int64_t> micros = ValueToInt64(value);
  if (!micros)
    return std::nullopt;
  return Time::FromInternalValue(*micros);
}

Value FilePathToValue(FilePath file_path) {
  return Value(file_path.AsUTF8Unsafe());
}

std::optional<FilePath> ValueToFilePath(const Value* value) {
  return value ? ValueToFilePath(*value) : std::nullopt;
}

std::optional<FilePath> ValueToFilePath(const Value& value) {
  const std::string* text = value.GetIfString();
  if (!text)
    return std::nullopt;
  return FilePath::FromUTF8Unsafe(*text);
}

Value UnguessableTokenToValue(UnguessableToken token) {
  // Byte order is spelled out rather than taken from memory, so the text is
  // the same on every machine.
  uint8_t bytes[kTokenBytes];
  AppendLittleEndian(token.GetHighForSerialization(), bytes);
  AppendLittleEndian(token.GetLowForSerialization(), bytes + 8);
  return Value(HexEncode(bytes, kTokenBytes));
}

std::optional<UnguessableToken> ValueToUnguessableToken(const Value* value) {
  return value ? ValueToUnguessableToken(*value) : std::nullopt;
}

std::optional<UnguessableToken> ValueToUnguessableToken(const Value& value) {
  const std::string* text = value.GetIfString();
  if (!text || text->size() != 2 * kTokenBytes)
    return std::nullopt;
  std::vector<uint8_t> bytes;
  if (!HexStringToBytes(*text, &bytes))
    return std::nullopt;
  return UnguessableToken::Deserialize(ReadLittleEndian(bytes.data()),
                                       ReadLittleEndian(bytes.data() + 8));
}

}  // namespace base
