// Copyright Orvo Studio authors.
#ifndef BASE_MEMORY_REF_COUNTED_MEMORY_H_
#define BASE_MEMORY_REF_COUNTED_MEMORY_H_

// RefCountedBytes: a byte vector shared across threads by reference count.
// Its owner fills it before handing it out; once shared it is read only (the
// encoders' packets reach several muxers that read the same bytes).
// Threading: the count is atomic; the bytes are not guarded.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/memory/ref_counted.h"

namespace base {

class RefCountedBytes : public RefCountedThreadSafe<RefCountedBytes> {
 public:
  RefCountedBytes() = default;
  explicit RefCountedBytes(size_t size) : bytes_(size) {}
  explicit RefCountedBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  explicit RefCountedBytes(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}
  RefCountedBytes(const RefCountedBytes&) = delete;
  RefCountedBytes& operator=(const RefCountedBytes&) = delete;

  const uint8_t* front() const { return bytes_.data(); }
  uint8_t* front() { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  std::span<const uint8_t> as_span() const { return bytes_; }
  std::vector<uint8_t>& as_vector() { return bytes_; }
  const std::vector<uint8_t>& as_vector() const { return bytes_; }

 private:
  friend class RefCountedThreadSafe<RefCountedBytes>;
  ~RefCountedBytes() = default;

  std::vector<uint8_t> bytes_;
};

}  // namespace base

#endif  // BASE_MEMORY_REF_COUNTED_MEMORY_H_
