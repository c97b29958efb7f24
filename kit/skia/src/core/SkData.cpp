// Copyright Orvo Studio authors.
#include "include/core/SkData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

SkData::SkData(const void* ptr, size_t size, ReleaseProc proc, void* context)
    : fReleaseProc(proc), fReleaseProcContext(context), fPtr(ptr), fSize(size) {}

SkData::~SkData() {
  if (fReleaseProc)
    fReleaseProc(fPtr, fReleaseProcContext);
}

size_t SkData::copyRange(size_t offset, size_t length, void* buffer) const {
  if (offset >= fSize || 0 == length)
    return 0;
  size_t available = fSize - offset;
  if (length > available)
    length = available;
  if (buffer)
    std::memcpy(buffer, this->bytes() + offset, length);
  return length;
}

bool SkData::equals(const SkData* other) const {
  if (this == other)
    return true;
  if (nullptr == other)
    return false;
  return fSize == other->fSize && (fSize == 0 || !std::memcmp(fPtr, other->fPtr, fSize));
}

namespace {
void FreeProc(const void* ptr, void*) {
  std::free(const_cast<void*>(ptr));
}
void UnrefDataProc(const void*, void* context) {
  static_cast<SkData*>(context)->unref();
}
}  // namespace

sk_sp<SkData> SkData::MakeUninitialized(size_t length) {
  // malloc(0) may return null; keep a valid pointer for empty data.
  void* storage = std::malloc(length ? length : 1);
  if (!storage)
    SK_ABORT("out of memory");
  return sk_sp<SkData>(new SkData(storage, length, FreeProc, nullptr));
}

sk_sp<SkData> SkData::MakeZeroInitialized(size_t length) {
  sk_sp<SkData> data = MakeUninitialized(length);
  if (length)
    std::memset(data->writable_data(), 0, length);
  return data;
}

sk_sp<SkData> SkData::MakeWithCopy(const void* src, size_t length) {
  sk_sp<SkData> data = MakeUninitialized(length);
  if (length)
    std::memcpy(data->writable_data(), src, length);
  return data;
}

sk_sp<SkData> SkData::MakeWithCString(const char cstr[]) {
  if (!cstr)
    cstr = "";
  return MakeWithCopy(cstr, std::strlen(cstr) + 1);
}

sk_sp<SkData> SkData::MakeWithProc(const void* ptr, size_t length, ReleaseProc proc, void* ctx) {
  return sk_sp<SkData>(new SkData(ptr, length, proc, ctx));
}

sk_sp<SkData> SkData::MakeFromMalloc(const void* data, size_t length) {
  return sk_sp<SkData>(new SkData(data, length, FreeProc, nullptr));
}

sk_sp<SkData> SkData::MakeSubset(const SkData* src, size_t offset, size_t length) {
  if (!src)
    return nullptr;
  size_t available = src->size();
  if (offset >= available || 0 == length)
    return MakeEmpty();
  available -= offset;
  if (length > available)
    length = available;
  src->ref();
  return sk_sp<SkData>(
      new SkData(src->bytes() + offset, length, UnrefDataProc, const_cast<SkData*>(src)));
}

sk_sp<SkData> SkData::MakeEmpty() {
  static SkData* empty = new SkData(nullptr, 0, nullptr, nullptr);
  return sk_ref_sp(empty);
}

sk_sp<SkData> SkData::MakeFromFileName(const char path[]) {
  if (!path)
    return nullptr;
  FILE* file = std::fopen(path, "rb");
  if (!file)
    return nullptr;
  sk_sp<SkData> result;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long size = std::ftell(file);
    if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
      sk_sp<SkData> data = MakeUninitialized(static_cast<size_t>(size));
      if (std::fread(data->writable_data(), 1, static_cast<size_t>(size), file) ==
          static_cast<size_t>(size)) {
        result = std::move(data);
      }
    }
  }
  std::fclose(file);
  return result;
}
