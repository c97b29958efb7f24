// Copyright Orvo Studio authors.
#include "include/encode/SkJpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "include/core/SkImage.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkStream.h"
#include "src/core/SkPixelIO.h"
#include "src/encode/SkEncodeSource.h"

namespace {

constexpr size_t kBufferSize = 4096;
constexpr char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";  // followed by its terminator
constexpr size_t kMaxMarkerPayload = 65533;

struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

void OnError(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr) {}

// Feeds the compressor's output to the stream in blocks. A refused write
// is remembered and the rest of the output dropped: the caller reports the
// failure after libjpeg finishes.
struct Destination {
  jpeg_destination_mgr pub;
  SkWStream* stream;
  bool failed;
  uint8_t buffer[kBufferSize];
};

void InitDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = kBufferSize;
}

boolean EmptyBuffer(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  if (!d->failed && !d->stream->write(d->buffer, kBufferSize))
    d->failed = true;
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = kBufferSize;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  size_t used = kBufferSize - d->pub.free_in_buffer;
  if (!d->failed && used && !d->stream->write(d->buffer, used))
    d->failed = true;
  if (!d->failed)
    d->stream->flush();
}

// Runs libjpeg over prepared buffers. Kept free of objects with
// destructors: libjpeg reports errors by jumping back to the setjmp here.
bool Compress(jpeg_compress_struct* cinfo,
              ErrorManager* errors,
              const SkPixmap& src,
              const SkImageInfo& rowInfo,
              bool gray,
              const SkJpegEncoder::Options& options,
              uint8_t* row,
              const uint8_t* xmp,
              size_t xmpSize) {
  if (setjmp(errors->jump))
    return false;
  cinfo->image_width = static_cast<JDIMENSION>(src.width());
  cinfo->image_height = static_cast<JDIMENSION>(src.height());
  cinfo->input_components = gray ? 1 : 4;
  cinfo->in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_RGBX;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, options.fQuality, TRUE);
  if (!gray) {
    int h = options.fDownsample == SkJpegEncoder::Downsample::k444 ? 1 : 2;
    int v = options.fDownsample == SkJpegEncoder::Downsample::k420 ? 2 : 1;
    cinfo->comp_info[0].h_samp_factor = h;
    cinfo->comp_info[0].v_samp_factor = v;
    for (int c = 1; c < 3; ++c) {
      cinfo->comp_info[c].h_samp_factor = 1;
      cinfo->comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(cinfo, TRUE);
  if (xmp)
    jpeg_write_marker(cinfo, JPEG_APP0 + 1, xmp, static_cast<unsigned>(xmpSize));
  while (cinfo->next_scanline < cinfo->image_height) {
    if (!src.readPixels(rowInfo, row, rowInfo.minRowBytes(), 0,
                        static_cast<int>(cinfo->next_scanline))) {
      return false;
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(cinfo, rows, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

}  // namespace

namespace SkJpegEncoder {

bool Encode(SkWStream* dst, const SkPixmap& src, const Options& options) {
  if (!dst || !src.addr() || src.width() <= 0 || src.height() <= 0 ||
      !SkPixelIOSupports(src.colorType())) {
    return false;
  }
  if (options.fQuality < 0 || options.fQuality > 100 || src.width() > JPEG_MAX_DIMENSION ||
      src.height() > JPEG_MAX_DIMENSION) {
    return false;
  }
  std::vector<uint8_t> xmp;
  if (options.xmpMetadata) {
    const size_t signature = sizeof(kXmpSignature);
    if (options.xmpMetadata->size() > kMaxMarkerPayload - signature)
      return false;
    xmp.assign(kXmpSignature, kXmpSignature + signature);
    xmp.insert(xmp.end(), options.xmpMetadata->bytes(),
               options.xmpMetadata->bytes() + options.xmpMetadata->size());
  }
  const bool gray = src.colorType() == kGray_8_SkColorType;
  SkImageInfo rowInfo = src.info().makeWH(src.width(), 1);
  if (gray) {
    rowInfo = rowInfo.makeColorType(kGray_8_SkColorType);
  } else {
    // The stored channels as they are (kIgnore) or premultiplied.
    SkAlphaType at = src.alphaType();
    if (options.fAlphaOption == AlphaOption::kBlendOnBlack && at == kUnpremul_SkAlphaType)
      at = kPremul_SkAlphaType;
    rowInfo = rowInfo.makeColorType(kRGBA_8888_SkColorType).makeAlphaType(at);
  }
  std::vector<uint8_t> row(rowInfo.minRowBytes());

  jpeg_compress_struct cinfo;
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.output_message = OnMessage;
  jpeg_create_compress(&cinfo);
  Destination destination;
  destination.pub.init_destination = InitDestination;
  destination.pub.empty_output_buffer = EmptyBuffer;
  destination.pub.term_destination = TermDestination;
  destination.stream = dst;
  destination.failed = false;
  cinfo.dest = &destination.pub;
  bool ok = Compress(&cinfo, &errors, src, rowInfo, gray, options, row.data(),
                     xmp.empty() ? nullptr : xmp.data(), xmp.size());
  jpeg_destroy_compress(&cinfo);
  return ok && !destination.failed;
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

}  // namespace SkJpegEncoder
