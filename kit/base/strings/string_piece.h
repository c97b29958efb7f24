// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_STRING_PIECE_H_
#define BASE_STRINGS_STRING_PIECE_H_

// The kit's older name for a non-owning view of characters. New code may use
// std::string_view directly; both spellings are the same type.

#include <string_view>

namespace base {

using StringPiece = std::string_view;
using StringPiece16 = std::u16string_view;

}  // namespace base

#endif  // BASE_STRINGS_STRING_PIECE_H_
