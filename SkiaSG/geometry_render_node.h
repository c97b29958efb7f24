// Copyright Orvo Studio authors.
#ifndef SKIASG_GEOMETRY_RENDER_NODE_H_
#define SKIASG_GEOMETRY_RENDER_NODE_H_

// A self-contained Skia render node made from a Qt geometry and material: a
// snapshot of the vertices, colours, texture coordinates and the texture's
// image, so it can be held, recorded and drawn after the Qt node changed or
// went away. Flat-colour, vertex-colour and (opaque) texture materials in
// every drawing mode Qt has; other materials are refused with a code.
//
// SnapshotClipGeometry() turns the triangles of a clip geometry into a path
// whose winding fill is their union.
//
// Threading: Make() runs on the thread that renders the Qt scene graph while
// its nodes are not being changed; the node holds no Qt pointer and never
// changes afterwards.

#include <cstdint>
#include <vector>

#include <QtQuick/QSGGeometryNode>

#include "include/core/SkBlendMode.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkVertices.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace SkiaSG {

enum class GeometrySnapshotError : uint8_t {
  kNone = 0,
  kMissingGeometry = 1,
  kMissingMaterial = 2,
  kNoDrawablePrimitives = 3,
  kUnsupportedMaterial = 4,
  kSmoothTextureMaterial = 5,
  kUnsupportedDrawingMode = 6,
  kMalformedAttributes = 7,
  kVertexColorsNeedTriangles = 8,
  kTexturesNeedTriangles = 9,
  kUnsupportedIndexType = 10,
  kIndexOutOfRange = 11,
  kNoCpuImage = 12,
};

const char* GeometrySnapshotErrorString(GeometrySnapshotError error);

class GeometryRenderNode : public sksg::CustomRenderNode {
 public:
  enum class PrimitiveKind : uint8_t { kTriangles, kPoints, kLineSegments, kPolyline };

  // Null on failure; `error` (may be null) receives the code, 0 on success.
  static sk_sp<GeometryRenderNode> Make(const QSGGeometryNode& node, GeometrySnapshotError* error);
  static sk_sp<GeometryRenderNode> Make(const QSGGeometry& geometry,
                                        const QSGMaterial& material,
                                        GeometrySnapshotError* error);

  ~GeometryRenderNode() override;

  PrimitiveKind kind() const { return kind_; }
  const sk_sp<SkVertices>& vertices() const { return vertices_; }
  const std::vector<SkPoint>& points() const { return points_; }
  const SkPaint& paint() const { return paint_; }
  SkBlendMode blendMode() const { return blend_mode_; }
  const SkRect& localBounds() const { return bounds_; }

 protected:
  SkRect onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) override;
  void onRender(SkCanvas* canvas, const RenderContext* context) const override;
  const RenderNode* onNodeAt(const SkPoint& point) const override;

 private:
  GeometryRenderNode();

  PrimitiveKind kind_ = PrimitiveKind::kTriangles;
  sk_sp<SkVertices> vertices_;
  std::vector<SkPoint> points_;
  SkPaint paint_;
  SkBlendMode blend_mode_ = SkBlendMode::kSrcOver;
  SkRect bounds_ = SkRect::MakeEmpty();
};

// False with a code when the geometry cannot be read as triangles.
bool SnapshotClipGeometry(const QSGGeometry& geometry, SkPath* path, GeometrySnapshotError* error);

}  // namespace SkiaSG

#endif  // SKIASG_GEOMETRY_RENDER_NODE_H_
