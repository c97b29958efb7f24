// Copyright Orvo Studio authors.
#ifndef GrEmulatedTexture_DEFINED
#define GrEmulatedTexture_DEFINED

// A texture of the emulated GPU: pixels in CPU memory, written only by the
// context's GPU thread (or by the client while no work touching it is
// pending), plus the canvas that executes recorded drawing into it.

#include <memory>
#include <string>
#include <vector>

#include "include/core/SkCanvas.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRefCnt.h"

class GrEmulatedTexture final : public SkRefCnt {
 public:
  // Null for an unusable info.
  static sk_sp<GrEmulatedTexture> Make(const SkImageInfo& info, std::string label);

  const SkImageInfo& info() const { return fPixmap.info(); }
  const SkPixmap& pixmap() const { return fPixmap; }
  const std::string& label() const { return fLabel; }
  size_t byteSize() const { return fStorage.size(); }
  // The canvas drawing into the pixels; GPU thread only.
  SkCanvas* canvas();

 private:
  GrEmulatedTexture() = default;
  SkPixmap fPixmap;
  std::vector<uint8_t> fStorage;
  std::string fLabel;
  std::unique_ptr<SkCanvas> fCanvas;
};

#endif  // GrEmulatedTexture_DEFINED
