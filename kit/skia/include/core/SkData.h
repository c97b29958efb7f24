// Copyright Orvo Studio authors.
#ifndef SkData_DEFINED
#define SkData_DEFINED

// An immutable, reference-counted block of bytes. It either owns a copy,
// owns memory released through a caller's procedure, or borrows memory that
// the caller keeps alive. Thread-safe to share once made.

#include <cstddef>
#include <cstdint>

#include "include/core/SkRefCnt.h"

class SK_API SkData final : public SkNVRefCnt<SkData> {
 public:
  using ReleaseProc = void (*)(const void* ptr, void* context);

  size_t size() const { return fSize; }
  bool isEmpty() const { return 0 == fSize; }
  const void* data() const { return fPtr; }
  const uint8_t* bytes() const { return static_cast<const uint8_t*>(fPtr); }
  // Writable access, only valid for data made by MakeUninitialized/MakeZeroInitialized
  // and not yet shared.
  void* writable_data() { return const_cast<void*>(fPtr); }
  size_t copyRange(size_t offset, size_t length, void* buffer) const;
  bool equals(const SkData* other) const;

  static sk_sp<SkData> MakeWithCopy(const void* data, size_t length);
  static sk_sp<SkData> MakeUninitialized(size_t length);
  static sk_sp<SkData> MakeZeroInitialized(size_t length);
  static sk_sp<SkData> MakeWithCString(const char cstr[]);
  // Wraps `ptr`; `proc` (may be null) runs with `context` when the data dies.
  static sk_sp<SkData> MakeWithProc(const void* ptr,
                                    size_t length,
                                    ReleaseProc proc,
                                    void* context);
  // Wraps memory the caller keeps alive for the data's whole life.
  static sk_sp<SkData> MakeWithoutCopy(const void* data, size_t length) {
    return MakeWithProc(data, length, nullptr, nullptr);
  }
  // Takes ownership of memory from malloc; freed with free().
  static sk_sp<SkData> MakeFromMalloc(const void* data, size_t length);
  static sk_sp<SkData> MakeSubset(const SkData* src, size_t offset, size_t length);
  static sk_sp<SkData> MakeEmpty();
  static sk_sp<SkData> MakeFromFileName(const char path[]);

 private:
  friend class SkNVRefCnt<SkData>;
  SkData(const void* ptr, size_t size, ReleaseProc proc, void* context);
  ~SkData();

  ReleaseProc fReleaseProc;
  void* fReleaseProcContext;
  const void* fPtr;
  size_t fSize;
};

#endif  // SkData_DEFINED
