// Copyright Orvo Studio authors.
#include "src/core/SkUTF.h"

#include <cstdint>
#include <cstring>

namespace SkUTF {

bool ToUTF32(const void* text,
             size_t byteLength,
             SkTextEncoding encoding,
             std::vector<SkUnichar>* out) {
  out->clear();
  if (!text || byteLength == 0)
    return true;
  const uint8_t* bytes = static_cast<const uint8_t*>(text);
  switch (encoding) {
    case SkTextEncoding::kUTF8: {
      size_t i = 0;
      while (i < byteLength) {
        uint8_t b = bytes[i];
        int extra;
        uint32_t cp;
        if (b < 0x80) {
          cp = b;
          extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
          cp = b & 0x1F;
          extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
          cp = b & 0x0F;
          extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
          cp = b & 0x07;
          extra = 3;
        } else {
          return false;
        }
        if (i + static_cast<size_t>(extra) >= byteLength)
          return false;
        for (int k = 1; k <= extra; ++k) {
          uint8_t c = bytes[i + static_cast<size_t>(k)];
          if ((c & 0xC0) != 0x80)
            return false;
          cp = (cp << 6) | (c & 0x3F);
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
          return false;
        out->push_back(static_cast<SkUnichar>(cp));
        i += static_cast<size_t>(extra) + 1;
      }
      return true;
    }
    case SkTextEncoding::kUTF16: {
      if (byteLength % 2)
        return false;
      size_t n = byteLength / 2;
      std::vector<uint16_t> units(n);
      std::memcpy(units.data(), bytes, byteLength);
      for (size_t i = 0; i < n; ++i) {
        uint32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
          if (i + 1 >= n || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
            return false;
          u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
          ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
          return false;
        }
        out->push_back(static_cast<SkUnichar>(u));
      }
      return true;
    }
    case SkTextEncoding::kUTF32: {
      if (byteLength % 4)
        return false;
      size_t n = byteLength / 4;
      out->resize(n);
      std::memcpy(out->data(), bytes, byteLength);
      for (SkUnichar c : *out) {
        if (c < 0 || c > 0x10FFFF)
          return false;
      }
      return true;
    }
    case SkTextEncoding::kGlyphID:
      return false;
  }
  return false;
}

}  // namespace SkUTF
