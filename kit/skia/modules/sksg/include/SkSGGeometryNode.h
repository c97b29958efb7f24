// Copyright Orvo Studio authors.
#ifndef SkSGGeometryNode_DEFINED
#define SkSGGeometryNode_DEFINED

// A shape: something that can be drawn with a paint, used as a clip, hit
// and turned into a path. Changes bubble to the draws and clips using it.

#include "include/core/SkPath.h"
#include "modules/sksg/include/SkSGNode.h"

class SkCanvas;
class SkPaint;

namespace sksg {

class GeometryNode : public Node {
 public:
  void clip(SkCanvas* canvas, bool antiAlias) const;
  void draw(SkCanvas* canvas, const SkPaint& paint) const;
  bool contains(const SkPoint& p) const;
  SkPath asPath();

 protected:
  GeometryNode() : Node(kBubbleDamage_Trait) {}

  virtual void onClip(SkCanvas* canvas, bool antiAlias) const = 0;
  virtual void onDraw(SkCanvas* canvas, const SkPaint& paint) const = 0;
  virtual bool onContains(const SkPoint& p) const = 0;
  virtual SkPath onAsPath() const = 0;
};

}  // namespace sksg

#endif  // SkSGGeometryNode_DEFINED
