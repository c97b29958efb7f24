// Copyright Orvo Studio authors.
#ifndef BASE_TYPES_EXPECTED_H_
#define BASE_TYPES_EXPECTED_H_

// A result that holds either a value or an error, for operations that can fail
// for reasons outside our code. C++20 has no std::expected; this keeps the
// kit's spelling (`base::expected<T, E>`, `base::unexpected(e)`, `base::ok()`).
// Reading the wrong alternative is a bug in the caller and stops the process.

#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace base {

template <typename E>
class unexpected {
 public:
  constexpr explicit unexpected(const E& e) : error_(e) {}
  constexpr explicit unexpected(E&& e) : error_(std::move(e)) {}
  constexpr const E& error() const& { return error_; }
  constexpr E& error() & { return error_; }
  constexpr E&& error() && { return std::move(error_); }

 private:
  E error_;
};
template <typename E>
unexpected(E) -> unexpected<E>;

// The success value of an `expected<void, E>`.
struct ok_t {};
inline constexpr ok_t ok() { return {}; }

namespace internal {
[[noreturn]] inline void ExpectedAccessFailure() { std::abort(); }
}  // namespace internal

template <typename T, typename E>
class [[nodiscard]] expected {
 public:
  using value_type = T;
  using error_type = E;

  constexpr expected() requires std::is_default_constructible_v<T>
      : storage_(std::in_place_index<0>) {}
  template <typename U = T>
    requires(std::is_constructible_v<T, U &&> &&
             !std::is_same_v<std::remove_cvref_t<U>, expected> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::in_place_t>)
  constexpr expected(U&& v) : storage_(std::in_place_index<0>, std::forward<U>(v)) {}
  template <typename G>
  constexpr expected(const unexpected<G>& e) : storage_(std::in_place_index<1>, e.error()) {}
  template <typename G>
  constexpr expected(unexpected<G>&& e)
      : storage_(std::in_place_index<1>, std::move(e).error()) {}
  template <typename... Args>
  constexpr explicit expected(std::in_place_t, Args&&... args)
      : storage_(std::in_place_index<0>, std::forward<Args>(args)...) {}

  constexpr bool has_value() const { return storage_.index() == 0; }
  constexpr explicit operator bool() const { return has_value(); }

  constexpr T& value() & {
    if (!has_value()) internal::ExpectedAccessFailure();
    return *std::get_if<0>(&storage_);
  }
  constexpr const T& value() const& {
    if (!has_value()) internal::ExpectedAccessFailure();
    return *std::get_if<0>(&storage_);
  }
  constexpr T&& value() && { return std::move(value()); }
  constexpr E& error() & {
    if (has_value()) internal::ExpectedAccessFailure();
    return *std::get_if<1>(&storage_);
  }
  constexpr const E& error() const& {
    if (has_value()) internal::ExpectedAccessFailure();
    return *std::get_if<1>(&storage_);
  }
  constexpr E&& error() && { return std::move(error()); }

  template <typename U>
  constexpr T value_or(U&& fallback) const& {
    return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

  constexpr T& operator*() & { return value(); }
  constexpr const T& operator*() const& { return value(); }
  constexpr T&& operator*() && { return std::move(value()); }
  constexpr T* operator->() { return &value(); }
  constexpr const T* operator->() const { return &value(); }

  friend constexpr bool operator==(const expected& a, const expected& b) {
    return a.storage_ == b.storage_;
  }

 private:
  std::variant<T, E> storage_;
};

template <typename E>
class [[nodiscard]] expected<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  constexpr expected() = default;
  constexpr expected(ok_t) {}
  template <typename G>
  constexpr expected(const unexpected<G>& e) : error_(std::in_place, e.error()) {}
  template <typename G>
  constexpr expected(unexpected<G>&& e) : error_(std::in_place, std::move(e).error()) {}

  constexpr bool has_value() const { return !error_.has_value(); }
  constexpr explicit operator bool() const { return has_value(); }
  constexpr void value() const {
    if (!has_value()) internal::ExpectedAccessFailure();
  }
  constexpr const E& error() const& {
    if (has_value()) internal::ExpectedAccessFailure();
    return *error_;
  }
  constexpr E& error() & {
    if (has_value()) internal::ExpectedAccessFailure();
    return *error_;
  }
  friend constexpr bool operator==(const expected& a, const expected& b) {
    return a.error_ == b.error_;
  }

 private:
  std::optional<E> error_;
};

}  // namespace base

#endif  // BASE_TYPES_EXPECTED_H_
