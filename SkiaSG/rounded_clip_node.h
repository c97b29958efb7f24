// Copyright Orvo Studio authors.
#ifndef SKIASG_ROUNDED_CLIP_NODE_H_
#define SKIASG_ROUNDED_CLIP_NODE_H_

// A rectangular clip node with one radius per corner. Qt 6.4's clip node has
// only a rectangle and a geometry; items that clip to rounded corners (the
// layer items) make one of these, and the Skia renderers clip to the rounded
// rectangle exactly. Other renderers see an ordinary clip node: its geometry
// is the rounded outline as triangles, its clip rectangle the bounds.
//
// Threading: the scene graph's render thread.

#include <array>

#include <QtQuick/QSGClipNode>
#include <QtQuick/QSGGeometry>

namespace SkiaSG {

class RoundedClipNode : public QSGClipNode {
 public:
  // Top-left, top-right, bottom-right, bottom-left.
  using CornerRadii = std::array<float, 4>;

  RoundedClipNode();
  ~RoundedClipNode() override;

  // Sets the rectangle and the radii; radii below 0 count as 0.
  void setRoundedRect(const QRectF& rect, const CornerRadii& radii);
  const CornerRadii& cornerRadii() const { return m_radii; }
  bool hasCornerRadii() const;

 private:
  void rebuildGeometry();

  CornerRadii m_radii{0, 0, 0, 0};
  QSGGeometry m_geometry;
};

}  // namespace SkiaSG

#endif  // SKIASG_ROUNDED_CLIP_NODE_H_
