// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_SAMPLE_BUFFER_H_
#define CAMERA_EXTENSION_CMIO_SAMPLE_BUFFER_H_

// One video sample: an image buffer, its format description and its timing
// (duration, presentation time, decode time). Immutable and ref-counted;
// any thread. Holding a sample holds its image buffer.

#include <cstdint>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/types/expected.h"
#include "camera_extension/cmio/format_description.h"
#include "camera_extension/cmio/time.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace cmio {

struct SampleTiming {
  Time duration;
  Time presentation_time;
  Time decode_time;
};

class SampleBuffer : public base::RefCountedThreadSafe<SampleBuffer> {
 public:
  // Fails with a status when the description does not match the image
  // buffer (size or pixel format), as the media layer refuses such a pair.
  static base::expected<scoped_refptr<SampleBuffer>, int32_t> CreateForImageBuffer(
      scoped_refptr<gfx::SharedPixelBuffer> image_buffer,
      scoped_refptr<FormatDescription> description, const SampleTiming& timing);
  // A producer's sample: the description is made from the image buffer.
  // `on_released` runs (on whichever thread lets go last) when the sample
  // is gone: the platform's queue then gives the producer its buffer back.
  static scoped_refptr<SampleBuffer> CreateReceived(
      scoped_refptr<gfx::SharedPixelBuffer> image_buffer, const SampleTiming& timing,
      base::OnceClosure on_released);

  const scoped_refptr<gfx::SharedPixelBuffer>& image_buffer() const { return image_buffer_; }
  const scoped_refptr<FormatDescription>& format_description() const { return description_; }
  const SampleTiming& timing() const { return timing_; }
  Time duration() const { return timing_.duration; }

 private:
  friend class base::RefCountedThreadSafe<SampleBuffer>;
  SampleBuffer(scoped_refptr<gfx::SharedPixelBuffer> image_buffer,
               scoped_refptr<FormatDescription> description, const SampleTiming& timing);
  ~SampleBuffer();

  const scoped_refptr<gfx::SharedPixelBuffer> image_buffer_;
  const scoped_refptr<FormatDescription> description_;
  const SampleTiming timing_;
  base::OnceClosure on_released_;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_SAMPLE_BUFFER_H_
