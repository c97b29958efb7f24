// Copyright Orvo Studio authors.
#ifndef SKIASG_RENDERER_H_
#define SKIASG_RENDERER_H_

// The renderer of the immediate core. Every frame it walks the Qt Quick node
// tree from the root, accumulating transforms, clips and opacities on stacks
// of its own, and builds a fresh sksg render tree: one chain of wrappers
// (transform, clip, opacity) around the render node of every visible leaf, all
// leaves in paint order under one group. It draws that tree into the caller's
// canvas and hands it back. Nothing of a frame is kept for the next except a
// small per-node cache and the leaves' own render nodes.
//
// Opacity applies leaf by leaf, as in Qt Quick. The effects and blend mode of
// an effect node apply to everything drawn below it as one picture: its
// leaves are grouped, and the group is wrapped in the effects (the first
// innermost) and then blended. So a layer with a multiply blend multiplies its
// composed content onto what lies below, and nested effect nodes each apply
// their own effects.
//
// It draws internal rectangle, internal image and glyph nodes under basic,
// transform, clip, opacity and effect nodes. Any other node kind (Qt's render
// nodes, public or painter nodes, geometry nodes of other classes) is logged
// once per kind and skipped with its subtree: a scene that holds one still
// draws the rest.
//
// Threading: everything runs on the thread that renders the scene graph while
// Qt Quick's scene graph is synchronised.
// Ownership: owned by the window's or view's scene graph (or a layer); the
// render tree that renderToCanvas() returns is the caller's.

#include <string>
#include <unordered_map>

#include <QtQuick/private/qsgrenderer_p.h>

#include "SkiaSG/effect_node.h"
#include "absl/container/inlined_vector.h"
#include "include/core/SkBlendMode.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"
#include "include/core/SkRefCnt.h"
#include "modules/sksg/include/SkSGRenderNode.h"

class SkCanvas;
class SkiaGpuContext;

namespace SkiaSG {

class Renderer : public QSGRenderer {
  Q_OBJECT

 public:
  struct RenderNodeState {
    enum class Kind : uint8_t { Image = 0, Rectangle = 1, Glyph = 2 };
    Kind kind;
    float opacity = 1.0f;
    SkMatrix matrix = SkMatrix::I();
    SkPath clip;  // Root coordinates; empty means no clip.
    sk_sp<sksg::RenderNode> renderNode;
  };

  enum class UpdateType { Render = 0, Hidden = 1 };

  explicit Renderer(QSGRenderContext* renderContext);
  ~Renderer() override;

  // Draws one frame (a null canvas builds the tree without drawing it) and
  // returns the render tree. The caller sets the viewport rectangle, device
  // rectangle and device pixel ratio first.
  virtual sk_sp<sksg::RenderNode> renderToCanvas(SkCanvas* canvas);

  void renderScene() override;
  void nodeChanged(QSGNode* node, QSGNode::DirtyState state) override;
  void render() override;

  // The render context's GPU context; null when drawing on the CPU.
  SkiaGpuContext* gpuContext() const;

  // The cached state of a visited geometry node; null when there is none.
  const RenderNodeState* stateForTesting(QSGNode* node) const;

 private:
  void updateNodes(QSGNode* root, UpdateType type);
  void visitChildren(QSGNode* node, UpdateType type);
  void visitTransform(QSGTransformNode* node, UpdateType type);
  void visitClip(QSGClipNode* node, UpdateType type);
  void visitOpacity(QSGOpacityNode* node, UpdateType type);
  void visitGeometry(QSGGeometryNode* node, UpdateType type);
  RenderNodeState* nodeState(QSGNode* node);
  void removeNode(QSGNode* node);
  sk_sp<sksg::RenderNode> buildRenderTree();
  // Whether the first thing drawn is an opaque rectangle over the whole
  // viewport, so that clearing the canvas first would change no pixel.
  bool firstLeafCoversViewport() const;
  static sk_sp<sksg::RenderNode> buildLeaf(const RenderNodeState& state);
  static sk_sp<sksg::RenderNode> applyEffects(sk_sp<sksg::RenderNode> node,
                                              const EffectList& effects,
                                              SkBlendMode blendMode);

  // What buildRenderTree() turns into the tree: leaves in paint order, and
  // the begin and end of each effect node's subtree that has something to
  // apply.
  struct DrawEntry {
    enum class Type : uint8_t { Leaf, BeginEffects, EndEffects };
    Type type;
    RenderNodeState* state = nullptr;  // Leaf.
    EffectNode* effectNode = nullptr;  // BeginEffects.
  };

  absl::InlinedVector<DrawEntry, 16> m_drawList;
  SkCanvas* m_canvas = nullptr;
  absl::InlinedVector<SkMatrix, 16> m_transforms;
  absl::InlinedVector<SkPath, 16> m_clips;
  absl::InlinedVector<float, 16> m_opacities;
  std::unordered_map<QSGNode*, RenderNodeState> m_nodeStates;
  sk_sp<sksg::RenderNode> m_renderTree;
  bool m_firstLeafCoversViewport = false;
};

// Logs, once per process for each `kind`, that the Skia renderer skips it.
void LogUndrawnNodeKindOnce(const std::string& kind);

}  // namespace SkiaSG

#endif  // SKIASG_RENDERER_H_
