// Copyright Orvo Studio authors.
#ifndef BASE_CHECK_OP_H_
#define BASE_CHECK_OP_H_

// CHECK_EQ(a, b) and kin: on failure the message names both expressions and,
// where they can be printed, both values: "Check failed: a == b (1 vs. 2)".

#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "base/check.h"

namespace logging {
namespace internal {

template <typename T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

template <typename T>
void PrintValue(std::ostream& os, const T& v) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    os << "nullptr";
  } else if constexpr (std::is_enum_v<T>) {
    os << static_cast<std::underlying_type_t<T>>(v);
  } else if constexpr (Streamable<T>) {
    os << v;
  } else {
    os << "(unprintable)";
  }
}

// Returns the failure message or null when the comparison holds.
template <typename A, typename B>
std::unique_ptr<std::string> MakeCheckOpString(const A& a, const B& b, const char* names) {
  std::ostringstream os;
  os << names << " (";
  PrintValue(os, a);
  os << " vs. ";
  PrintValue(os, b);
  os << ")";
  return std::make_unique<std::string>(os.str());
}

#define BASE_DEFINE_CHECK_OP_IMPL(name, op)                                         \
  template <typename A, typename B>                                                 \
  std::unique_ptr<std::string> Check##name##Impl(const A& a, const B& b,            \
                                                 const char* names) {               \
    if (__builtin_expect(!!(a op b), 1)) return nullptr;                            \
    return MakeCheckOpString(a, b, names);                                          \
  }
BASE_DEFINE_CHECK_OP_IMPL(EQ, ==)
BASE_DEFINE_CHECK_OP_IMPL(NE, !=)
BASE_DEFINE_CHECK_OP_IMPL(LE, <=)
BASE_DEFINE_CHECK_OP_IMPL(LT, <)
BASE_DEFINE_CHECK_OP_IMPL(GE, >=)
BASE_DEFINE_CHECK_OP_IMPL(GT, >)
#undef BASE_DEFINE_CHECK_OP_IMPL

}  // namespace internal
}  // namespace logging

// The switch keeps a caller's `else` from binding to the inner `if`.
#define BASE_CHECK_OP(name, op, a, b)                                                  \
  switch (0)                                                                           \
  case 0:                                                                              \
  default:                                                                             \
    if (auto _check_op_message =                                                         \
          ::logging::internal::Check##name##Impl((a), (b), #a " " #op " " #b))         \
  ::logging::CheckError(__FILE__, __LINE__, "Check failed: ").stream()                 \
      << *_check_op_message << ". "

#define CHECK_EQ(a, b) BASE_CHECK_OP(EQ, ==, a, b)
#define CHECK_NE(a, b) BASE_CHECK_OP(NE, !=, a, b)
#define CHECK_LE(a, b) BASE_CHECK_OP(LE, <=, a, b)
#define CHECK_LT(a, b) BASE_CHECK_OP(LT, <, a, b)
#define CHECK_GE(a, b) BASE_CHECK_OP(GE, >=, a, b)
#define CHECK_GT(a, b) BASE_CHECK_OP(GT, >, a, b)

#if DCHECK_IS_ON()
#define DCHECK_EQ(a, b) CHECK_EQ(a, b)
#define DCHECK_NE(a, b) CHECK_NE(a, b)
#define DCHECK_LE(a, b) CHECK_LE(a, b)
#define DCHECK_LT(a, b) CHECK_LT(a, b)
#define DCHECK_GE(a, b) CHECK_GE(a, b)
#define DCHECK_GT(a, b) CHECK_GT(a, b)
#else
#define DCHECK_EQ(a, b) DCHECK((a) == (b))
#define DCHECK_NE(a, b) DCHECK((a) != (b))
#define DCHECK_LE(a, b) DCHECK((a) <= (b))
#define DCHECK_LT(a, b) DCHECK((a) < (b))
#define DCHECK_GE(a, b) DCHECK((a) >= (b))
#define DCHECK_GT(a, b) DCHECK((a) > (b))
#endif

#endif  // BASE_CHECK_OP_H_
