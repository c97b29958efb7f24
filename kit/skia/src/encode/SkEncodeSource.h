// Copyright Orvo Studio authors.
#ifndef SkEncodeSource_DEFINED
#define SkEncodeSource_DEFINED

// The pixels an encoder reads from an image: the image's own when it
// exposes them, otherwise a copy read through `context` (which texture
// images need). Not thread-safe; one per encode call.

#include <vector>

#include "include/core/SkPixmap.h"

class GrDirectContext;
class SkImage;

class SkEncodeSource {
 public:
  // False when the image is null or its pixels cannot be read.
  bool init(GrDirectContext* context, const SkImage* image);
  const SkPixmap& pixmap() const { return fPixmap; }

 private:
  std::vector<uint8_t> fStorage;
  SkPixmap fPixmap;
};

#endif  // SkEncodeSource_DEFINED
