// Copyright Orvo Studio authors.
#include "streamcore/capture/video/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace streamcore {

namespace {

// libjpeg reports fatal errors through a callback that must not return:
// jump back out of the encoder instead of letting it exit the process.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnFatalError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeBgraAsJpeg(const uint8_t* pixels,
                                                     const gfx::Size& size,
                                                     int row_bytes,
                                                     int quality) {
  if (size.IsEmpty() || !pixels)
    return std::nullopt;
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnFatalError;
  unsigned char* out = nullptr;
  unsigned long out_size = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    free(out);
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out, &out_size);
  info.image_width = static_cast<JDIMENSION>(size.width());
  info.image_height = static_cast<JDIMENSION>(size.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(pixels + static_cast<size_t>(info.next_scanline) * row_bytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> result(out, out + out_size);
  free(out);
  return result;
}

}  // namespace streamcore
