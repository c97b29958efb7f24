// Copyright Orvo Studio authors.
#ifndef SkRecorder_DEFINED
#define SkRecorder_DEFINED

// The recording canvas: every call becomes an SkPicture::Op that holds
// copies of its arguments (shared objects by reference). It also keeps the
// ordinary matrix and clip state so that queries (getTotalMatrix,
// quickReject, clip bounds) answer as on a real canvas.

#include <functional>
#include <vector>

#include "include/core/SkCanvas.h"
#include "include/core/SkPicture.h"

class SkRecorder final : public SkCanvas {
 public:
  using Sink = std::function<void(SkPicture::Op)>;
  // With a sink, every op goes to it as soon as it is recorded (texture
  // surfaces queue them as GPU work); otherwise ops are kept for takeOps().
  explicit SkRecorder(const SkRect& bounds, Sink sink = nullptr);

  std::vector<SkPicture::Op> takeOps() { return std::move(fOps); }
  int nestedOpCount() const { return fNestedOps; }

 protected:
  void willSave() override;
  SaveLayerStrategy getSaveLayerStrategy(const SaveLayerRec& rec) override;
  void willRestore() override;
  void didConcat44(const SkM44& m) override;
  void didSetM44(const SkM44& m) override;
  void didTranslate(SkScalar dx, SkScalar dy) override;
  void didScale(SkScalar sx, SkScalar sy) override;

  void onDrawPaint(const SkPaint& paint) override;
  void onDrawRect(const SkRect& rect, const SkPaint& paint) override;
  void onDrawRRect(const SkRRect& rrect, const SkPaint& paint) override;
  void onDrawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint) override;
  void onDrawOval(const SkRect& rect, const SkPaint& paint) override;
  void onDrawArc(const SkRect& rect,
                 SkScalar startAngle,
                 SkScalar sweepAngle,
                 bool useCenter,
                 const SkPaint& paint) override;
  void onDrawPath(const SkPath& path, const SkPaint& paint) override;
  void onDrawRegion(const SkRegion& region, const SkPaint& paint) override;
  void onDrawPoints(PointMode mode,
                    size_t count,
                    const SkPoint pts[],
                    const SkPaint& paint) override;
  void onDrawImage2(const SkImage* image,
                    SkScalar dx,
                    SkScalar dy,
                    const SkSamplingOptions& sampling,
                    const SkPaint* paint) override;
  void onDrawImageRect2(const SkImage* image,
                        const SkRect& src,
                        const SkRect& dst,
                        const SkSamplingOptions& sampling,
                        const SkPaint* paint,
                        SrcRectConstraint constraint) override;
  void onDrawTextBlob(const SkTextBlob* blob,
                      SkScalar x,
                      SkScalar y,
                      const SkPaint& paint) override;
  void onDrawPicture(const SkPicture* picture,
                     const SkMatrix* matrix,
                     const SkPaint* paint) override;
  void onDrawVerticesObject(const SkVertices* vertices,
                            SkBlendMode mode,
                            const SkPaint& paint) override;
  void onClipRect(const SkRect& rect, SkClipOp op, ClipEdgeStyle edgeStyle) override;
  void onClipRRect(const SkRRect& rrect, SkClipOp op, ClipEdgeStyle edgeStyle) override;
  void onClipPath(const SkPath& path, SkClipOp op, ClipEdgeStyle edgeStyle) override;
  void onClipShader(sk_sp<SkShader> shader, SkClipOp op) override;
  void onClipRegion(const SkRegion& deviceRgn, SkClipOp op) override;

 private:
  // A drawing op changes the pixels of the surface behind this canvas (if
  // any), so the surface's cached snapshot must be let go first.
  void recordDraw(SkPicture::Op op) {
    this->predrawNotify();
    this->record(std::move(op));
  }
  void record(SkPicture::Op op) {
    if (fSink) {
      fSink(std::move(op));
    } else {
      fOps.push_back(std::move(op));
    }
  }

  Sink fSink;
  std::vector<SkPicture::Op> fOps;
  int fNestedOps = 0;
};

#endif  // SkRecorder_DEFINED
