// Copyright Orvo Studio authors.
#ifndef SkSpan_DEFINED
#define SkSpan_DEFINED

// A non-owning view of a contiguous array (pointer and count).

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

template <typename T>
class SkSpan {
 public:
  constexpr SkSpan() : fPtr(nullptr), fSize(0) {}
  constexpr SkSpan(T* ptr, size_t size) : fPtr(ptr), fSize(size) {}
  template <typename U, typename = std::enable_if_t<std::is_same_v<const U, T>>>
  constexpr SkSpan(const SkSpan<U>& that) : fPtr(that.data()), fSize(that.size()) {}
  template <size_t N>
  constexpr SkSpan(T (&array)[N]) : fPtr(array), fSize(N) {}
  template <typename U, typename A>
  SkSpan(std::vector<U, A>& v) : fPtr(v.data()), fSize(v.size()) {}
  template <typename U, typename A>
  SkSpan(const std::vector<U, A>& v) : fPtr(v.data()), fSize(v.size()) {}
  constexpr SkSpan(std::initializer_list<std::remove_const_t<T>> list)
      : fPtr(list.begin()), fSize(list.size()) {}

  constexpr T& operator[](size_t i) const { return fPtr[i]; }
  constexpr T& front() const { return fPtr[0]; }
  constexpr T& back() const { return fPtr[fSize - 1]; }
  constexpr T* begin() const { return fPtr; }
  constexpr T* end() const { return fPtr + fSize; }
  constexpr T* data() const { return fPtr; }
  constexpr size_t size() const { return fSize; }
  constexpr bool empty() const { return fSize == 0; }
  constexpr SkSpan<T> subspan(size_t offset, size_t count) const { return {fPtr + offset, count}; }

 private:
  T* fPtr;
  size_t fSize;
};

#endif  // SkSpan_DEFINED
