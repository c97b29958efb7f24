// Copyright Orvo Studio authors.
#ifndef SkPictureRecorder_DEFINED
#define SkPictureRecorder_DEFINED

// Records drawing calls into an SkPicture: beginRecording hands out a
// recording canvas, finishRecordingAsPicture returns what was drawn on it
// (and ends the recording; the canvas must not be used afterwards).
// Threading: one thread at a time.

#include <memory>

#include "include/core/SkPicture.h"
#include "include/core/SkRefCnt.h"

class SkBBoxHierarchy;
class SkBBHFactory;
class SkCanvas;
class SkRecorder;

class SK_API SkPictureRecorder {
 public:
  SkPictureRecorder();
  ~SkPictureRecorder();

  // A bounding-box hierarchy only speeds up playback of parts; this kit
  // plays everything, so any hierarchy is accepted and unused.
  SkCanvas* beginRecording(const SkRect& bounds, sk_sp<SkBBoxHierarchy> bbh);
  SkCanvas* beginRecording(const SkRect& bounds, SkBBHFactory* bbhFactory = nullptr);
  SkCanvas* beginRecording(SkScalar width, SkScalar height, SkBBHFactory* bbhFactory = nullptr) {
    return this->beginRecording(SkRect::MakeWH(width, height), bbhFactory);
  }
  SkCanvas* getRecordingCanvas();
  // The recording (an empty picture when nothing was begun).
  sk_sp<SkPicture> finishRecordingAsPicture();
  sk_sp<SkPicture> finishRecordingAsPictureWithCull(const SkRect& cullRect);

 private:
  SkRect fCullRect = SkRect::MakeEmpty();
  std::unique_ptr<SkRecorder> fRecorder;
  bool fActive = false;
};

#endif  // SkPictureRecorder_DEFINED
