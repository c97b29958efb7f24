// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_VIDEO_FRAME_H_
#define MEDIA_BASE_VIDEO_FRAME_H_

// One video picture in system memory: its pixel format, coded size (the
// allocated planes), visible rectangle (the part that holds picture),
// natural size (the size to show it at), timestamp, colour space and
// metadata. Supported layouts: I420 (three planes), NV12 (two planes) and
// the four 32-bit RGB layouts (one plane). Frames here never live in GPU
// memory: every frame is mappable.
//
// Guarantees: planes are 32-byte aligned with 32-byte aligned strides; the
// chroma planes of an odd coded size are rounded up, never short.
// Threading: reference counted across threads. A producer fills a frame
// before sharing it; once shared, nobody writes its pixels (the encoders
// read frames that several consumers hold).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "media/base/video_types.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace media {

struct VideoFrameMetadata {
  // When the content of the frame was captured or rendered; encoders drop
  // frames that reach them too long after it.
  std::optional<base::TimeTicks> reference_time;
};

class VideoFrame : public base::RefCountedThreadSafe<VideoFrame> {
 public:
  static constexpr size_t kMaxPlanes = 4;
  enum Plane : size_t { kYPlane = 0, kARGBPlane = 0, kUPlane = 1, kUVPlane = 1, kVPlane = 2 };

  // A frame with zero-filled planes, or null when the format is not one of
  // the supported layouts or the sizes are inconsistent (empty coded size, or
  // a visible rectangle outside the coded area).
  static scoped_refptr<VideoFrame> CreateFrame(VideoPixelFormat format,
                                               const gfx::Size& coded_size,
                                               const gfx::Rect& visible_rect,
                                               const gfx::Size& natural_size,
                                               base::TimeDelta timestamp);

  // A frame over planes that someone else owns (a shared pixel buffer):
  // `strides` and `planes` give each plane of `format`; `keep_alive` holds
  // the memory and is destroyed with the frame, on whichever thread drops
  // the last reference. Strides are the owner's, not necessarily aligned.
  // Null when the format or the sizes are unsupported, as for CreateFrame.
  static scoped_refptr<VideoFrame> WrapExternalPlanes(VideoPixelFormat format,
                                                      const gfx::Size& coded_size,
                                                      const gfx::Rect& visible_rect,
                                                      const gfx::Size& natural_size,
                                                      const int* strides,
                                                      uint8_t* const* planes,
                                                      base::OnceClosure keep_alive,
                                                      base::TimeDelta timestamp);
  static size_t NumPlanes(VideoPixelFormat format);
  // Whether CreateFrame() can make frames of `format`.
  static bool IsSupportedFormat(VideoPixelFormat format);

  VideoPixelFormat format() const { return format_; }
  const gfx::Size& coded_size() const { return coded_size_; }
  const gfx::Rect& visible_rect() const { return visible_rect_; }
  const gfx::Size& natural_size() const { return natural_size_; }

  base::TimeDelta timestamp() const { return timestamp_; }
  void set_timestamp(base::TimeDelta timestamp) { timestamp_ = timestamp; }
  const gfx::ColorSpace& ColorSpace() const { return color_space_; }
  void set_color_space(const gfx::ColorSpace& color_space) { color_space_ = color_space; }
  const VideoFrameMetadata& metadata() const { return metadata_; }
  VideoFrameMetadata& metadata() { return metadata_; }

  bool IsMappable() const { return true; }
  bool HasGpuMemoryBuffer() const { return false; }

  int stride(size_t plane) const;
  // Rows of `plane` in the coded area.
  int rows(size_t plane) const;
  const uint8_t* data(size_t plane) const;
  uint8_t* writable_data(size_t plane);
  // The first pixel of the visible rectangle in `plane` (chroma positions
  // rounded down to the sample grid).
  const uint8_t* visible_data(size_t plane) const;
  uint8_t* GetWritableVisibleData(size_t plane);

 private:
  friend class base::RefCountedThreadSafe<VideoFrame>;
  VideoFrame(VideoPixelFormat format,
             const gfx::Size& coded_size,
             const gfx::Rect& visible_rect,
             const gfx::Size& natural_size,
             base::TimeDelta timestamp,
             bool allocate = true);
  ~VideoFrame();

  // Horizontal and vertical subsampling of `plane` (1 or 2) and its bytes
  // per sample.
  int SampleWidth(size_t plane) const;
  int SampleHeight(size_t plane) const;
  int BytesPerElement(size_t plane) const;

  const VideoPixelFormat format_;
  const gfx::Size coded_size_;
  const gfx::Rect visible_rect_;
  const gfx::Size natural_size_;
  base::TimeDelta timestamp_;
  gfx::ColorSpace color_space_;
  VideoFrameMetadata metadata_;

  struct AlignedFree {
    void operator()(uint8_t* data) const;
  };
  std::unique_ptr<uint8_t, AlignedFree> storage_;
  // Wrapped frames: the owner's planes, and what keeps them alive.
  uint8_t* external_planes_[kMaxPlanes] = {};
  base::OnceClosure keep_alive_;
  int strides_[kMaxPlanes] = {};
  size_t offsets_[kMaxPlanes] = {};
};

}  // namespace media

#endif  // MEDIA_BASE_VIDEO_FRAME_H_
