// Copyright Orvo Studio authors.
#include "include/encode/SkPngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "include/core/SkImage.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "src/core/SkPixelIO.h"
#include "src/encode/SkEncodeSource.h"

namespace {

void WriteBytes(png_structp png, png_bytep data, size_t length) {
  auto* stream = static_cast<SkWStream*>(png_get_io_ptr(png));
  if (!stream->write(data, length))
    png_error(png, "the stream refused the bytes");
}

void FlushStream(png_structp png) {
  static_cast<SkWStream*>(png_get_io_ptr(png))->flush();
}

void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool IsWide(SkColorType ct) {
  switch (ct) {
    case kRGBA_1010102_SkColorType:
    case kBGRA_1010102_SkColorType:
    case kRGB_101010x_SkColorType:
    case kBGR_101010x_SkColorType:
    case kRGBA_F16Norm_SkColorType:
    case kRGBA_F16_SkColorType:
    case kRGBA_F32_SkColorType:
    case kR16G16B16A16_unorm_SkColorType:
    case kA16_unorm_SkColorType:
      return true;
    default:
      return false;
  }
}

// How the rows go into the file.
struct Layout {
  int pngColorType;
  int channels;         // in the file
  int bytesPerValue;    // 1 or 2
  SkImageInfo rowInfo;  // one converted row, before packing
};

// Runs libpng over prepared buffers. Kept free of objects with destructors:
// libpng reports errors by jumping back to the setjmp here.
bool WriteImage(png_structp png,
                png_infop info,
                const SkPixmap& src,
                const Layout& layout,
                const SkPngEncoder::Options& options,
                uint8_t* row,
                uint8_t* packed) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(src.width()),
               static_cast<png_uint_32>(src.height()), layout.bytesPerValue * 8,
               layout.pngColorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  if (src.colorSpace() && src.colorSpace()->isSRGB())
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, static_cast<int>(options.fFilterFlags));
  png_set_compression_level(png, options.fZLibLevel);
  png_write_info(png, info);
  const int rowChannels = layout.rowInfo.bytesPerPixel() / layout.bytesPerValue;
  for (int y = 0; y < src.height(); ++y) {
    if (!src.readPixels(layout.rowInfo, row, layout.rowInfo.minRowBytes(), 0, y))
      png_error(png, "unreadable row");
    for (int x = 0; x < src.width(); ++x) {
      for (int c = 0; c < layout.channels; ++c) {
        size_t from = (static_cast<size_t>(x) * rowChannels + c) * layout.bytesPerValue;
        size_t to = (static_cast<size_t>(x) * layout.channels + c) * layout.bytesPerValue;
        if (layout.bytesPerValue == 1) {
          packed[to] = row[from];
        } else {
          // PNG stores 16-bit values most significant byte first.
          uint16_t v;
          std::memcpy(&v, row + from, 2);
          packed[to] = static_cast<uint8_t>(v >> 8);
          packed[to + 1] = static_cast<uint8_t>(v & 0xFF);
        }
      }
    }
    png_write_row(png, packed);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

namespace SkPngEncoder {

bool Encode(SkWStream* dst, const SkPixmap& src, const Options& options) {
  const int flags = static_cast<int>(options.fFilterFlags);
  if (!dst || !src.addr() || src.width() <= 0 || src.height() <= 0 ||
      !SkPixelIOSupports(src.colorType())) {
    return false;
  }
  if ((flags & ~static_cast<int>(FilterFlag::kAll)) != 0 || options.fZLibLevel < 0 ||
      options.fZLibLevel > 9) {
    return false;
  }
  const SkColorType ct = src.colorType();
  const bool opaque = src.isOpaque();
  Layout layout;
  if (ct == kGray_8_SkColorType) {
    layout = {PNG_COLOR_TYPE_GRAY, 1, 1, src.info().makeColorType(kGray_8_SkColorType)};
  } else {
    const bool wide = IsWide(ct);
    SkColorType rowType = wide ? kR16G16B16A16_unorm_SkColorType : kRGBA_8888_SkColorType;
    layout = {opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, opaque ? 3 : 4, wide ? 2 : 1,
              src.info().makeColorType(rowType).makeAlphaType(opaque ? kOpaque_SkAlphaType
                                                                     : kUnpremul_SkAlphaType)};
  }
  layout.rowInfo = layout.rowInfo.makeWH(src.width(), 1);
  std::vector<uint8_t> row(layout.rowInfo.minRowBytes());
  std::vector<uint8_t> packed(static_cast<size_t>(src.width()) * layout.channels *
                              layout.bytesPerValue);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_set_write_fn(png, dst, WriteBytes, FlushStream);
  bool ok = WriteImage(png, info, src, layout, options, row.data(), packed.data());
  png_destroy_write_struct(&png, &info);
  return ok;
}

sk_sp<SkData> Encode(GrDirectContext* context, const SkImage* image, const Options& options) {
  SkEncodeSource source;
  if (!source.init(context, image))
    return nullptr;
  SkDynamicMemoryWStream stream;
  if (!Encode(&stream, source.pixmap(), options))
    return nullptr;
  return stream.detachAsData();
}

}  // namespace SkPngEncoder
