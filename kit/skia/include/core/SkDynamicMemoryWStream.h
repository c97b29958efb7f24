// Copyright Orvo Studio authors.
#ifndef SkDynamicMemoryWStream_DEFINED
#define SkDynamicMemoryWStream_DEFINED

// A stream that collects its bytes in memory. detachAsData() hands them
// over as one SkData and leaves the stream empty; writes never fail short of
// running out of memory. Not thread-safe.

#include <vector>

#include "include/core/SkData.h"
#include "include/core/SkWStream.h"

class SkDynamicMemoryWStream final : public SkWStream {
 public:
  SkDynamicMemoryWStream() = default;

  bool write(const void* buffer, size_t size) override;
  size_t bytesWritten() const override { return fBytes.size(); }

  // Copies `count` bytes from `offset`; false when they are not all there.
  bool read(void* buffer, size_t offset, size_t count) const;
  // Copies everything written into `dst`, which holds bytesWritten() bytes.
  void copyTo(void* dst) const;
  bool writeToStream(SkWStream* dst) const;
  sk_sp<SkData> detachAsData();
  void reset() { fBytes.clear(); }

 private:
  std::vector<uint8_t> fBytes;
};

#endif  // SkDynamicMemoryWStream_DEFINED
