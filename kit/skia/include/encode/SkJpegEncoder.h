// Copyright Orvo Studio authors.
#ifndef SkJpegEncoder_DEFINED
#define SkJpegEncoder_DEFINED

// Baseline JPEG encoding of pixmaps and images (libjpeg). Grey pixmaps are
// written as one grey component, everything else as Y'CbCr with the chosen
// chroma subsampling. JPEG has no alpha: kIgnore writes the stored colour
// channels as they are (premultiplied input therefore comes out blended on
// black, unpremultiplied input at full strength); kBlendOnBlack writes the
// colour premultiplied, whatever the input. A quality outside 0..100 fails
// before anything is written. Thread-safe: every call is independent.

#include "include/core/SkData.h"
#include "include/core/SkRefCnt.h"

class GrDirectContext;
class SkImage;
class SkPixmap;
class SkWStream;

namespace SkJpegEncoder {

enum class AlphaOption {
  kIgnore,
  kBlendOnBlack,
};

enum class Downsample {
  k420,  // chroma halved in both directions
  k422,  // chroma halved horizontally
  k444,  // full chroma
};

struct Options {
  int fQuality = 100;
  Downsample fDownsample = Downsample::k420;
  AlphaOption fAlphaOption = AlphaOption::kIgnore;
  // When set, written as an XMP (APP1) segment.
  const SkData* xmpMetadata = nullptr;
};

// False when the pixmap is empty or unreadable, the quality is out of range,
// or the stream refuses bytes.
bool Encode(SkWStream* dst, const SkPixmap& src, const Options& options);
// Null on the same failures, or when the image's pixels cannot be read
// (texture images need their context).
sk_sp<SkData> Encode(GrDirectContext* context, const SkImage* image, const Options& options);

}  // namespace SkJpegEncoder

#endif  // SkJpegEncoder_DEFINED
