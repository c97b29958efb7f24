// Copyright Orvo Studio authors.
#ifndef SkPngEncoder_DEFINED
#define SkPngEncoder_DEFINED

// PNG encoding of pixmaps and images. Colours are written unpremultiplied:
// grey pixmaps as 8-bit grey, opaque ones as RGB, others as RGBA; colour
// types with more than 8 bits a channel as 16-bit channels. An sRGB colour
// space is marked with the sRGB chunk; nothing else about colour is written.
// Options out of range (filter flags outside kAll, zlib level outside 0..9)
// fail before anything is written. Thread-safe: every call is independent.

#include "include/core/SkData.h"
#include "include/core/SkRefCnt.h"

class GrDirectContext;
class SkImage;
class SkPixmap;
class SkWStream;

namespace SkPngEncoder {

// The row filters the encoder may choose from (libpng's values).
enum class FilterFlag : int {
  kZero = 0x00,
  kNone = 0x08,
  kSub = 0x10,
  kUp = 0x20,
  kAvg = 0x40,
  kPaeth = 0x80,
  kAll = kNone | kSub | kUp | kAvg | kPaeth,
};

inline FilterFlag operator|(FilterFlag x, FilterFlag y) {
  return static_cast<FilterFlag>(static_cast<int>(x) | static_cast<int>(y));
}

struct Options {
  FilterFlag fFilterFlags = FilterFlag::kAll;
  // 0 (no compression) to 9 (smallest).
  int fZLibLevel = 6;
};

// False when the pixmap is empty or unreadable, the options are out of
// range, or the stream refuses bytes.
bool Encode(SkWStream* dst, const SkPixmap& src, const Options& options);
// Null on the same failures, or when the image's pixels cannot be read
// (texture images need their context).
sk_sp<SkData> Encode(GrDirectContext* context, const SkImage* image, const Options& options);

}  // namespace SkPngEncoder

#endif  // SkPngEncoder_DEFINED
