// Copyright Orvo Studio authors.
#include "base/strings/strcat.h"

#include <functional>

namespace base {

namespace {

template <typename String, typename Pieces>
void AppendPieces(String* dest, const Pieces& pieces) {
  size_t length = dest->size();
  bool views_dest = false;
  const std::less<const void*> before;
  const auto* dest_begin = dest->data();
  const auto* dest_end = dest->data() + dest->capacity();
  for (const auto& piece : pieces) {
    length += piece.size();
    if (!before(piece.data(), dest_begin) && before(piece.data(), dest_end))
      views_dest = true;
  }
  if (!views_dest) {
    dest->reserve(length);
    for (const auto& piece : pieces)
      dest->append(piece);
    return;
  }
  // A piece views `dest`, whose buffer reserve() would move: build anew.
  String result;
  result.reserve(length);
  result.append(*dest);
  for (const auto& piece : pieces)
    result.append(piece);
  *dest = std::move(result);
}

}  // namespace

std::string StrCat(std::span<const std::string_view> pieces) {
  std::string result;
  AppendPieces(&result, pieces);
  return result;
}

std::string StrCat(std::span<const std::string> pieces) {
  std::string result;
  AppendPieces(&result, pieces);
  return result;
}

std::string StrCat(std::initializer_list<std::string_view> pieces) {
  std::string result;
  AppendPieces(&result, pieces);
  return result;
}

std::u16string StrCat(std::initializer_list<std::u16string_view> pieces) {
  std::u16string result;
  AppendPieces(&result, pieces);
  return result;
}

void StrAppend(std::string* dest, std::span<const std::string_view> pieces) {
  AppendPieces(dest, pieces);
}

void StrAppend(std::string* dest, std::span<const std::string> pieces) {
  AppendPieces(dest, pieces);
}

void StrAppend(std::string* dest, std::initializer_list<std::string_view> pieces) {
  AppendPieces(dest, pieces);
}

void StrAppend(std::u16string* dest, std::initializer_list<std::u16string_view> pieces) {
  AppendPieces(dest, pieces);
}

}  // namespace base
