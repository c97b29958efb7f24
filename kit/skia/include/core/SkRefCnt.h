// Copyright Orvo Studio authors.
#ifndef SkRefCnt_DEFINED
#define SkRefCnt_DEFINED

// SkRefCnt is the base of every shared object of the kit: an atomic
// reference count starting at 1, owned through sk_sp<T>. The last unref()
// calls internal_dispose(), which deletes the object.
// Guarantees: ref() and unref() are safe from any thread; the object is
// destroyed exactly once, on the thread that drops the last reference.
// Ownership: new objects start with one reference held by their creator,
// normally handed straight to an sk_sp.

#include <atomic>

#include "include/core/SkTypes.h"
#include "include/private/SkNVRefCnt.h"
#include "include/private/SkSp.h"

class SK_API SkRefCntBase {
 public:
  SkRefCntBase() : fRefCnt(1) {}
  virtual ~SkRefCntBase() {}

  SkRefCntBase(const SkRefCntBase&) = delete;
  SkRefCntBase& operator=(const SkRefCntBase&) = delete;

  // True when the caller holds the only reference.
  bool unique() const { return fRefCnt.load(std::memory_order_acquire) == 1; }
  int32_t refCntForTesting() const { return fRefCnt.load(std::memory_order_relaxed); }

  void ref() const {
    SkASSERT(fRefCnt.load(std::memory_order_relaxed) > 0);
    fRefCnt.fetch_add(+1, std::memory_order_relaxed);
  }

  void unref() const {
    SkASSERT(fRefCnt.load(std::memory_order_relaxed) > 0);
    // Release pairs with the acquire below so that every write made through
    // other references is visible to the destructor.
    if (1 == fRefCnt.fetch_add(-1, std::memory_order_acq_rel)) {
      this->internal_dispose();
    }
  }

 private:
  // Called when the count reaches zero; subclasses that recycle themselves
  // (none in this kit yet) override it.
  virtual void internal_dispose() const { delete this; }

  mutable std::atomic<int32_t> fRefCnt;
};

class SK_API SkRefCnt : public SkRefCntBase {};

template <typename T>
static inline T* SkRef(T* obj) {
  SkASSERT(obj);
  obj->ref();
  return obj;
}

template <typename T>
static inline T* SkSafeRef(T* obj) {
  if (obj)
    obj->ref();
  return obj;
}

template <typename T>
static inline void SkSafeUnref(T* obj) {
  if (obj)
    obj->unref();
}

#endif  // SkRefCnt_DEFINED
