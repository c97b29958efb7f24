// Copyright Orvo Studio authors.
#include "include/core/SkStream.h"

#include <cstring>

bool SkWStream::writeText(const char text[]) {
  return this->write(text, std::strlen(text));
}

bool SkDynamicMemoryWStream::write(const void* buffer, size_t size) {
  if (size == 0)
    return true;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  fBytes.insert(fBytes.end(), bytes, bytes + size);
  return true;
}

bool SkDynamicMemoryWStream::read(void* buffer, size_t offset, size_t count) const {
  if (offset > fBytes.size() || count > fBytes.size() - offset)
    return false;
  if (count)
    std::memcpy(buffer, fBytes.data() + offset, count);
  return true;
}

void SkDynamicMemoryWStream::copyTo(void* dst) const {
  if (!fBytes.empty())
    std::memcpy(dst, fBytes.data(), fBytes.size());
}

bool SkDynamicMemoryWStream::writeToStream(SkWStream* dst) const {
  return dst->write(fBytes.data(), fBytes.size());
}

sk_sp<SkData> SkDynamicMemoryWStream::detachAsData() {
  sk_sp<SkData> data = SkData::MakeWithCopy(fBytes.data(), fBytes.size());
  fBytes.clear();
  fBytes.shrink_to_fit();
  return data;
}
