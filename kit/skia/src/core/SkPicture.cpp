// Copyright Orvo Studio authors.
#include "include/core/SkPicture.h"

#include <atomic>

#include "include/core/SkCanvas.h"
#include "include/core/SkPictureRecorder.h"
#include "src/core/SkRecorder.h"
#include "src/shaders/SkPictureShader.h"

namespace {
uint32_t NextPictureID() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

SkPicture::SkPicture(const SkRect& cull, std::vector<Op> ops, int nestedOpCount)
    : fCullRect(cull),
      fOps(std::move(ops)),
      fNestedOpCount(nestedOpCount),
      fUniqueID(NextPictureID()) {}

void SkPicture::playback(SkCanvas* canvas, AbortCallback* callback) const {
  int saveCount = canvas->getSaveCount();
  SkM44 initial = canvas->getLocalToDevice();
  for (const Op& op : fOps) {
    if (callback && callback->abort())
      break;
    op(canvas, initial);
  }
  canvas->restoreToCount(saveCount);
}

int SkPicture::approximateOpCount(bool nested) const {
  return static_cast<int>(fOps.size()) + (nested ? fNestedOpCount : 0);
}

size_t SkPicture::approximateBytesUsed() const {
  return sizeof(SkPicture) + fOps.size() * sizeof(Op);
}

sk_sp<SkShader> SkPicture::makeShader(SkTileMode tmx,
                                      SkTileMode tmy,
                                      SkFilterMode mode,
                                      const SkMatrix* localMatrix,
                                      const SkRect* tile) const {
  return SkPictureShader::Make(sk_ref_sp(const_cast<SkPicture*>(this)), tmx, tmy, mode, localMatrix,
                               tile);
}

sk_sp<SkPicture> SkPicture::MakePlaceholder(SkRect cull) {
  return sk_make_sp<SkPicture>(cull, std::vector<Op>(), 0);
}

SkPictureRecorder::SkPictureRecorder() = default;
SkPictureRecorder::~SkPictureRecorder() = default;

SkCanvas* SkPictureRecorder::beginRecording(const SkRect& bounds, sk_sp<SkBBoxHierarchy>) {
  return this->beginRecording(bounds, static_cast<SkBBHFactory*>(nullptr));
}

SkCanvas* SkPictureRecorder::beginRecording(const SkRect& bounds, SkBBHFactory*) {
  fCullRect = bounds.isFinite() ? bounds : SkRect::MakeEmpty();
  fRecorder = std::make_unique<SkRecorder>(fCullRect);
  fActive = true;
  return fRecorder.get();
}

SkCanvas* SkPictureRecorder::getRecordingCanvas() {
  return fActive ? fRecorder.get() : nullptr;
}

sk_sp<SkPicture> SkPictureRecorder::finishRecordingAsPicture() {
  return this->finishRecordingAsPictureWithCull(fCullRect);
}

sk_sp<SkPicture> SkPictureRecorder::finishRecordingAsPictureWithCull(const SkRect& cullRect) {
  if (!fActive || !fRecorder)
    return SkPicture::MakePlaceholder(cullRect);
  fActive = false;
  int nested = fRecorder->nestedOpCount();
  std::vector<SkPicture::Op> ops = fRecorder->takeOps();
  fRecorder.reset();
  return sk_make_sp<SkPicture>(cullRect, std::move(ops), nested);
}
