// Copyright Orvo Studio authors.
#ifndef BASE_TYPES_ID_TYPE_H_
#define BASE_TYPES_ID_TYPE_H_

// A strongly typed integer identifier: IdType<Tag, int, 0, 1> cannot be mixed
// up with an IdType of another tag or with a bare integer. `kInvalidValue` is
// the value of a default-constructed identifier; Generator hands out values
// from `kFirstGeneratedId` upwards.
//
//   using MuxerId = base::IdType<Muxer, int32_t, 0, 1>;
//
// A plain value; Generator is not thread-safe.

#include <compare>
#include <cstddef>
#include <functional>
#include <ostream>

namespace base {

template <typename TypeMarker, typename WrappedType, WrappedType kInvalidValue,
          WrappedType kFirstGeneratedId = kInvalidValue + 1>
class IdType {
 public:
  class Generator {
   public:
    IdType GenerateNextId() { return FromUnsafeValue(next_id_++); }

   private:
    WrappedType next_id_ = kFirstGeneratedId;
  };

  constexpr IdType() = default;

  static constexpr IdType FromUnsafeValue(WrappedType value) { return IdType(value); }

  constexpr bool is_null() const { return value_ == kInvalidValue; }
  constexpr explicit operator bool() const { return !is_null(); }
  constexpr WrappedType GetUnsafeValue() const { return value_; }
  constexpr WrappedType value() const { return value_; }

  constexpr friend bool operator==(const IdType&, const IdType&) = default;
  constexpr friend auto operator<=>(const IdType&, const IdType&) = default;

 private:
  constexpr explicit IdType(WrappedType value) : value_(value) {}

  WrappedType value_ = kInvalidValue;
};

template <typename TypeMarker, typename WrappedType, WrappedType kInvalidValue,
          WrappedType kFirstGeneratedId>
std::ostream& operator<<(std::ostream& out,
                         const IdType<TypeMarker, WrappedType, kInvalidValue, kFirstGeneratedId>& id) {
  return out << id.value();
}

}  // namespace base

#endif  // BASE_TYPES_ID_TYPE_H_
