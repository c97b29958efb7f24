// Copyright Orvo Studio authors.
#include "streamcore/capture/video/blob_utils.h"

#include <png.h>

#include <libyuv.h>

#include "base/logging.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/jpeg_codec.h"
#include "streamcore/capture/video/libyuv_rotation.h"

namespace streamcore {

namespace {

constexpr int kJpegQuality = 90;

std::optional<uint32_t> FourccOf(media::VideoPixelFormat format) {
  switch (format) {
    case media::PIXEL_FORMAT_I420:
      return libyuv::FOURCC_I420;
    case media::PIXEL_FORMAT_NV12:
      return libyuv::FOURCC_NV12;
    case media::PIXEL_FORMAT_UYVY:
      return libyuv::FOURCC_UYVY;
    case media::PIXEL_FORMAT_YUY2:
      return libyuv::FOURCC_YUY2;
    case media::PIXEL_FORMAT_ARGB:
      return libyuv::FOURCC_ARGB;
    case media::PIXEL_FORMAT_RGB24:
      return libyuv::FOURCC_24BG;
    case media::PIXEL_FORMAT_MJPEG:
      return libyuv::FOURCC_MJPG;
    default:
      return std::nullopt;
  }
}

// The frame as packed B, G, R, A rows of `size`, or empty.
std::optional<std::vector<uint8_t>> ToBgra(const uint8_t* buffer,
                                           uint32_t bytesused,
                                           const VideoCaptureFormat& format,
                                           libyuv::RotationMode rotation,
                                           gfx::Size* size) {
  const std::optional<uint32_t> fourcc = FourccOf(format.pixel_format);
  const int width = format.frame_size.width();
  const int height = format.frame_size.height();
  if (!fourcc || !buffer || width <= 0 || height <= 0)
    return std::nullopt;
  // Raw frames must hold their whole format; JPEG bytes are checked by the
  // decoder.
  if (format.pixel_format != media::PIXEL_FORMAT_MJPEG &&
      bytesused < VideoCaptureFrameAllocationSize(format.pixel_format, format.frame_size)) {
    return std::nullopt;
  }
  const bool swap = rotation == libyuv::kRotate90 || rotation == libyuv::kRotate270;
  *size = swap ? gfx::Size(height, width) : gfx::Size(width, height);
  std::vector<uint8_t> bgra(static_cast<size_t>(size->width()) * size->height() * 4, 0);
  if (libyuv::ConvertToARGB(buffer, bytesused, bgra.data(), size->width() * 4, 0, 0, width, height,
                            width, height, rotation, *fourcc) != 0) {
    return std::nullopt;
  }
  return bgra;
}

mojom::BlobPtr MakeBlob(std::vector<uint8_t> data, const char* mime_type) {
  auto blob = std::make_unique<mojom::Blob>();
  blob->data = std::move(data);
  blob->mime_type = mime_type;
  return blob;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeBgraAsPng(const uint8_t* pixels,
                                                    const gfx::Size& size,
                                                    int row_bytes) {
  if (!pixels || size.IsEmpty())
    return std::nullopt;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  // libpng reports failures by longjmp; nothing here owns resources that
  // the jump would skip but the structs freed below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  png_set_write_fn(png, &out, WriteToVector, nullptr);
  png_set_IHDR(png, info, size.width(), size.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // B, G, R, A in memory: swap to R, G, B and drop the alpha byte.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < size.height(); ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * row_bytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

mojom::BlobPtr RotateAndBlobify(const uint8_t* buffer,
                                uint32_t bytesused,
                                const VideoCaptureFormat& capture_format,
                                int rotation) {
  if (!buffer || bytesused == 0)
    return nullptr;
  if (capture_format.pixel_format == media::PIXEL_FORMAT_MJPEG) {
    std::vector<uint8_t> jpeg(buffer, buffer + bytesused);
    const libyuv::RotationMode mode = RotationModeForDegrees(rotation);
    if (mode != libyuv::kRotate0) {
      gfx::Size size;
      std::optional<std::vector<uint8_t>> bgra =
          ToBgra(buffer, bytesused, capture_format, mode, &size);
      std::optional<std::vector<uint8_t>> encoded =
          bgra ? EncodeBgraAsJpeg(bgra->data(), size, size.width() * 4, kJpegQuality)
               : std::nullopt;
      if (encoded)
        jpeg = std::move(*encoded);
      else
        LOG(ERROR) << "Failed to encode frame to JPEG. Use unrotated original frame.";
    }
    return MakeBlob(std::move(jpeg), "image/jpeg");
  }
  gfx::Size size;
  std::optional<std::vector<uint8_t>> bgra =
      ToBgra(buffer, bytesused, capture_format, libyuv::kRotate0, &size);
  if (!bgra)
    return nullptr;
  std::optional<std::vector<uint8_t>> png = EncodeBgraAsPng(bgra->data(), size, size.width() * 4);
  return png ? MakeBlob(std::move(*png), "image/png") : nullptr;
}

mojom::BlobPtr BlobifyAsJpeg(const uint8_t* buffer,
                             uint32_t bytesused,
                             const VideoCaptureFormat& capture_format) {
  if (capture_format.pixel_format == media::PIXEL_FORMAT_MJPEG)
    return RotateAndBlobify(buffer, bytesused, capture_format, 0);
  gfx::Size size;
  std::optional<std::vector<uint8_t>> bgra =
      ToBgra(buffer, bytesused, capture_format, libyuv::kRotate0, &size);
  std::optional<std::vector<uint8_t>> jpeg =
      bgra ? EncodeBgraAsJpeg(bgra->data(), size, size.width() * 4, kJpegQuality) : std::nullopt;
  return jpeg ? MakeBlob(std::move(*jpeg), "image/jpeg") : nullptr;
}

}  // namespace streamcore
