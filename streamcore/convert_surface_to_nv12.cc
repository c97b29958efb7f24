// Copyright Orvo Studio authors.
#include "streamcore/convert_surface_to_nv12.h"

#include <algorithm>
#include <vector>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/trace_event/trace_event.h"
#include "include/core/SkImage.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"
#include "include/gpu/GrDirectContext.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace streamcore {
namespace {

// BT.709 in 8-bit fixed point (x256), limited range: luma 16..235 and chroma
// 16..240 scaled from full-range RGB. The chroma rows each sum to 0 so grey
// stays exactly 128; red gives 63/102/240 and white 235/128/128.
constexpr int kYr = 47, kYg = 157, kYb = 16;
constexpr int kUr = -26, kUg = -86, kUb = 112;
constexpr int kVr = 112, kVg = -102, kVb = -10;

inline uint8_t Clamp8(int value) {
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// `r` and `b` are the byte offsets of red and blue in a pixel (RGBA: 0, 2;
// BGRA: 2, 0); green is always at 1.
void ConvertPixels(const SkPixmap& rgba,
                   int r_offset,
                   int b_offset,
                   uint8_t* y_plane,
                   int y_stride,
                   uint8_t* uv_plane,
                   int uv_stride,
                   int width,
                   int height) {
  const int last_x = rgba.width() - 1;
  const int last_y = rgba.height() - 1;
  // Rows and columns beyond the picture repeat its last ones.
  auto row = [&](int y) { return static_cast<const uint8_t*>(rgba.addr(0, std::min(y, last_y))); };
  auto column = [&](int x) { return 4 * std::min(x, last_x); };
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = row(y);
    uint8_t* out = y_plane + static_cast<size_t>(y) * y_stride;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = in + column(x);
      out[x] = Clamp8(((kYr * p[r_offset] + kYg * p[1] + kYb * p[b_offset] + 128) >> 8) + 16);
    }
  }
  for (int y = 0; y < height / 2; ++y) {
    const uint8_t* top = row(2 * y);
    const uint8_t* bottom = row(2 * y + 1);
    uint8_t* out = uv_plane + static_cast<size_t>(y) * uv_stride;
    for (int x = 0; x < width / 2; ++x) {
      const int left = column(2 * x);
      const int right = column(2 * x + 1);
      const int r = top[left + r_offset] + top[right + r_offset] + bottom[left + r_offset] +
                    bottom[right + r_offset];
      const int g = top[left + 1] + top[right + 1] + bottom[left + 1] + bottom[right + 1];
      const int b = top[left + b_offset] + top[right + b_offset] + bottom[left + b_offset] +
                    bottom[right + b_offset];
      // Sums of the 2x2 block (centre siting), kept at 4x for rounding.
      out[2 * x] = Clamp8(((kUr * r + kUg * g + kUb * b + 512) >> 10) + 128);
      out[2 * x + 1] = Clamp8(((kVr * r + kVg * g + kVb * b + 512) >> 10) + 128);
    }
  }
}

}  // namespace

void ConvertRgbaToNV12BT709(const SkPixmap& src,
                            uint8_t* y_plane,
                            int y_stride,
                            uint8_t* uv_plane,
                            int uv_stride,
                            int width,
                            int height) {
  CHECK_EQ(width % 2, 0);
  CHECK_EQ(height % 2, 0);
  if (src.width() <= 0 || src.height() <= 0)
    return;
  if (src.colorType() == kRGBA_8888_SkColorType) {
    ConvertPixels(src, 0, 2, y_plane, y_stride, uv_plane, uv_stride, width, height);
    return;
  }
  if (src.colorType() == kBGRA_8888_SkColorType) {
    ConvertPixels(src, 2, 0, y_plane, y_stride, uv_plane, uv_stride, width, height);
    return;
  }
  // Other layouts are converted into RGBA first.
  SkImageInfo info = SkImageInfo::Make(src.width(), src.height(), kRGBA_8888_SkColorType,
                                       kPremul_SkAlphaType, src.refColorSpace());
  std::vector<uint8_t> rgba(info.computeMinByteSize());
  SkPixmap converted(info, rgba.data(), info.minRowBytes());
  if (!src.readPixels(converted))
    return;
  ConvertPixels(converted, 0, 2, y_plane, y_stride, uv_plane, uv_stride, width, height);
}

scoped_refptr<media::VideoFrame> ConvertSurfaceToNV12VideoFrame(
    GrDirectContext* direct_context,
    sk_sp<SkSurface> surface,
    scoped_refptr<gfx::SharedPixelBuffer> pixel_buffer,
    SkISize size,
    base::TimeDelta timestamp,
    FrameTracker* tracker) {
  CHECK(pixel_buffer);
  CHECK(surface);
  CHECK(pixel_buffer->writable());
  CHECK_GE(pixel_buffer->width(), size.width());
  CHECK_GE(pixel_buffer->height(), size.height());

  sk_sp<SkImage> snapshot;
  {
    TRACE_EVENT0("renderer", "SkSurface::makeImageSnapshot");
    snapshot = surface->makeImageSnapshot();
  }
  if (!snapshot)
    return nullptr;

  gfx::SharedPixelBuffer* buffer = pixel_buffer.get();
  auto blit = [snapshot, buffer, direct_context] {
    TRACE_EVENT0("renderer", "skia::BlitRGBAToYUVA");
    // Read in the surface's own 8-bit layout when it has one: converting
    // layouts on the way costs more than the conversion to YUV.
    const SkColorType type = snapshot->colorType() == kBGRA_8888_SkColorType
                                 ? kBGRA_8888_SkColorType
                                 : kRGBA_8888_SkColorType;
    const SkImageInfo info = SkImageInfo::Make(snapshot->width(), snapshot->height(), type,
                                               kPremul_SkAlphaType, snapshot->refColorSpace());
    std::vector<uint8_t> rgba(info.computeMinByteSize());
    SkPixmap pixmap(info, rgba.data(), info.minRowBytes());
    if (!snapshot->readPixels(direct_context, pixmap, 0, 0))
      return;
    ConvertRgbaToNV12BT709(pixmap, buffer->writable_plane(0), static_cast<int>(buffer->stride(0)),
                           buffer->writable_plane(1), static_cast<int>(buffer->stride(1)),
                           buffer->width(), buffer->height());
  };
  if (direct_context) {
    // Runs on the GPU thread after the frame's drawing; the buffer outlives
    // the work because the frame that holds it is published only after it.
    direct_context->recordWork([blit, pixel_buffer] { blit(); });
  } else {
    blit();
  }
  if (tracker)
    tracker->frame_blit_queued();

  const int strides[2] = {static_cast<int>(pixel_buffer->stride(0)),
                          static_cast<int>(pixel_buffer->stride(1))};
  uint8_t* const planes[2] = {pixel_buffer->writable_plane(0), pixel_buffer->writable_plane(1)};
  const gfx::Size coded(pixel_buffer->width(), pixel_buffer->height());
  const gfx::Size visible(size.width(), size.height());
  scoped_refptr<media::VideoFrame> frame = media::VideoFrame::WrapExternalPlanes(
      media::PIXEL_FORMAT_NV12, coded, gfx::Rect(visible), visible, strides, planes,
      base::BindOnce([](scoped_refptr<gfx::SharedPixelBuffer>) {}, std::move(pixel_buffer)),
      timestamp);
  if (frame)
    frame->set_color_space(kDefaultVideoColorSpace);
  return frame;
}

}  // namespace streamcore
