// Copyright Orvo Studio authors.
#ifndef SkNVRefCnt_DEFINED
#define SkNVRefCnt_DEFINED

// A reference count without a virtual table, for small final classes
// (SkData, SkTextBlob, SkVertices...). Same threading rules as SkRefCnt.

#include <atomic>
#include <cstdint>

template <typename Derived>
class SkNVRefCnt {
 public:
  SkNVRefCnt() : fRefCnt(1) {}
  ~SkNVRefCnt() = default;

  SkNVRefCnt(const SkNVRefCnt&) = delete;
  SkNVRefCnt& operator=(const SkNVRefCnt&) = delete;

  bool unique() const { return fRefCnt.load(std::memory_order_acquire) == 1; }
  void ref() const { fRefCnt.fetch_add(+1, std::memory_order_relaxed); }
  void unref() const {
    if (1 == fRefCnt.fetch_add(-1, std::memory_order_acq_rel)) {
      delete static_cast<const Derived*>(this);
    }
  }
  void deref() const { this->unref(); }
  bool refCntGreaterThan(int32_t threshold) const {
    return fRefCnt.load(std::memory_order_acquire) > threshold;
  }

 private:
  mutable std::atomic<int32_t> fRefCnt;
};

#endif  // SkNVRefCnt_DEFINED
