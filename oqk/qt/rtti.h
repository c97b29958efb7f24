// Copyright Orvo Studio authors.
#ifndef OQK_QT_RTTI_H_
#define OQK_QT_RTTI_H_

// A light run-time type scheme for class families that must be told apart
// and down-cast without C++ RTTI (undo commands, router events). Every class
// of a family has a fixed 32-bit type identifier, distinct within the family:
// - typeId(): the identifier of the object's most derived class;
// - isById(id): true for the identifier of the object's class or of any base
//   class of the family;
// - _cast(id): the object (as that class) when isById(id), else null.
//
//   class MoveCommand : public Orvo::UndoCommand {
//     OQK_RTTI_DECLARE(MoveCommand, Orvo::UndoCommand, 0x5A3C11E0)
//     ...
//   };
//   if (auto* move = oqk::rtti::cast<MoveCommand>(next)) ...
//
// `oqk::rtti::subtle::WrappedTypeName<T>::value` is T's fully qualified name as
// the compiler spells it, with an unnamed namespace written
// "(anonymous namespace)" (e.g. "Orvo::(anonymous namespace)::AddCommand").

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace oqk::rtti {

class Enable {
 public:
  virtual ~Enable() = default;

  virtual uint32_t typeId() const = 0;
  virtual bool isById(uint32_t /*id*/) const { return false; }
  virtual void* _cast(uint32_t /*id*/) const { return nullptr; }
};

// The object as a T, or null when it is not one.
template <typename T>
T* cast(const Enable* object) {
  return object ? static_cast<T*>(object->_cast(T::kRttiTypeId)) : nullptr;
}

template <typename T>
bool isA(const Enable* object) {
  return object && object->isById(T::kRttiTypeId);
}

namespace subtle {

namespace internal {

template <typename T>
constexpr std::string_view PrettyFunction() {
  return __PRETTY_FUNCTION__;
}

// GCC writes "... PrettyFunction() [with T = ns::Name; std::string_view = ...]".
template <typename T>
constexpr std::string_view CompilerTypeName() {
  constexpr std::string_view kPrefix = "[with T = ";
  const std::string_view pretty = PrettyFunction<T>();
  const size_t start = pretty.find(kPrefix) + kPrefix.size();
  const size_t end = pretty.find_first_of(";]", start);
  return pretty.substr(start, end - start);
}

inline constexpr std::string_view kGccUnnamed = "{anonymous}";
inline constexpr std::string_view kUnnamed = "(anonymous namespace)";

template <typename T>
constexpr size_t WrappedLength() {
  const std::string_view name = CompilerTypeName<T>();
  size_t length = 0;
  for (size_t i = 0; i < name.size();) {
    if (name.substr(i, kGccUnnamed.size()) == kGccUnnamed) {
      length += kUnnamed.size();
      i += kGccUnnamed.size();
    } else {
      ++length;
      ++i;
    }
  }
  return length;
}

template <typename T>
constexpr auto WrappedStorage() {
  std::array<char, WrappedLength<T>() + 1> out{};
  const std::string_view name = CompilerTypeName<T>();
  size_t o = 0;
  for (size_t i = 0; i < name.size();) {
    if (name.substr(i, kGccUnnamed.size()) == kGccUnnamed) {
      for (char c : kUnnamed)
        out[o++] = c;
      i += kGccUnnamed.size();
    } else {
      out[o++] = name[i++];
    }
  }
  return out;
}

}  // namespace internal

template <typename T>
struct WrappedTypeName {
  static constexpr auto storage = internal::WrappedStorage<T>();
  static constexpr std::string_view value{storage.data(), storage.size() - 1};
};

}  // namespace subtle
}  // namespace oqk::rtti

// Declares the type identity of `Class`, whose nearest base in the family is
// `Base` (`oqk::rtti::Enable` for the root of a family). Put it first in the
// class body; it leaves the access at public.
#define OQK_RTTI_DECLARE(Class, Base, id)                   \
 public:                                                    \
  static constexpr uint32_t kRttiTypeId = (id);             \
  uint32_t typeId() const override {                        \
    return kRttiTypeId;                                     \
  }                                                         \
  bool isById(uint32_t type_id) const override {            \
    return type_id == kRttiTypeId || Base::isById(type_id); \
  }                                                         \
  void* _cast(uint32_t type_id) const override {            \
    if (type_id == kRttiTypeId)                             \
      return const_cast<Class*>(this);                      \
    return Base::_cast(type_id);                            \
  }

#endif  // OQK_QT_RTTI_H_
