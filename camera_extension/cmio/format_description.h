// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_FORMAT_DESCRIPTION_H_
#define CAMERA_EXTENSION_CMIO_FORMAT_DESCRIPTION_H_

// The description of a video format: codec (pixel format), width, height.
// Immutable and ref-counted; any thread.

#include <cstdint>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/types/expected.h"

namespace cmio {

class FormatDescription : public base::RefCountedThreadSafe<FormatDescription> {
 public:
  // Fails (with a status) for a size that is not positive.
  static base::expected<scoped_refptr<FormatDescription>, int32_t> CreateVideo(uint32_t codec,
                                                                               int32_t width,
                                                                               int32_t height);
  uint32_t codec() const { return codec_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

 private:
  friend class base::RefCountedThreadSafe<FormatDescription>;
  FormatDescription(uint32_t codec, int32_t width, int32_t height)
      : codec_(codec), width_(width), height_(height) {}
  ~FormatDescription() = default;

  const uint32_t codec_;
  const int32_t width_;
  const int32_t height_;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_FORMAT_DESCRIPTION_H_
