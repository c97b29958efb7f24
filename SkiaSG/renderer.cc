// Copyright Orvo Studio authors.
#include "SkiaSG/renderer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <QtGui/QMatrix4x4>

#include "SkiaSG/geometry_render_node.h"
#include "SkiaSG/glyph_node.h"
#include "SkiaSG/internal_image_node.h"
#include "SkiaSG/internal_rectangle_node.h"
#include "SkiaSG/isolated_group.h"
#include "SkiaSG/render_context.h"
#include "SkiaSG/rounded_clip_node.h"
#include "SkiaSG/rrect_node.h"
#include "base/check.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "include/core/SkBlender.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkM44.h"
#include "include/core/SkRRect.h"
#include "include/effects/SkImageFilters.h"
#include "include/pathops/SkPathOps.h"
#include "modules/sksg/include/SkSGBlenderEffect.h"
#include "modules/sksg/include/SkSGClipEffect.h"
#include "modules/sksg/include/SkSGExternalImageFilter.h"
#include "modules/sksg/include/SkSGGroup.h"
#include "modules/sksg/include/SkSGImageFilterEffect.h"
#include "modules/sksg/include/SkSGOpacityEffect.h"
#include "modules/sksg/include/SkSGPath.h"
#include "modules/sksg/include/SkSGScene.h"
#include "modules/sksg/include/SkSGTransformEffect.h"

namespace SkiaSG {

namespace {

// Below this accumulated opacity a subtree is hidden: it is not drawn.
constexpr double kHiddenOpacity = 0.001;

SkMatrix ToSkMatrix(const QMatrix4x4& m) {
  SkMatrix result;
  result.setAll(m(0, 0), m(0, 1), m(0, 3), m(1, 0), m(1, 1), m(1, 3), m(3, 0), m(3, 1), m(3, 3));
  return result;
}

// The class of a node as people read it ("SkiaSG::SpriteNode").
std::string NodeTypeName(QSGNode* node) {
  switch (node->type()) {
    case QSGNode::RenderNodeType:
      return "QSGRenderNode";
    case QSGNode::GeometryNodeType: {
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> name(
          abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), &std::free);
      return status == 0 && name ? std::string(name.get()) : typeid(*node).name();
    }
    default:
      return "an unknown scene-graph node type";
  }
}

}  // namespace

void LogUndrawnNodeKindOnce(const std::string& kind) {
  static std::mutex mutex;
  static std::set<std::string>* logged = new std::set<std::string>();
  std::lock_guard<std::mutex> lock(mutex);
  if (logged->insert(kind).second)
    LOG(WARNING) << "The Skia renderer does not draw " << kind << "; it is skipped";
}

Renderer::Renderer(QSGRenderContext* renderContext) : QSGRenderer(renderContext) {
  setObjectName(QStringLiteral("Renderer"));
  m_nodeStates.max_load_factor(1.0f);
}

Renderer::~Renderer() = default;

SkiaGpuContext* Renderer::gpuContext() const {
  auto* render_context = qobject_cast<RenderContext*>(context());
  return render_context ? render_context->gpuContext() : nullptr;
}

const Renderer::RenderNodeState* Renderer::stateForTesting(QSGNode* node) const {
  const auto it = m_nodeStates.find(node);
  return it == m_nodeStates.end() ? nullptr : &it->second;
}

sk_sp<sksg::RenderNode> Renderer::renderToCanvas(SkCanvas* canvas) {
  TRACE_EVENT0("renderer", "Renderer::renderToCanvas");
  m_canvas = canvas;
  preprocess();
  if (rootNode())
    updateNodes(rootNode(), UpdateType::Render);
  else
    m_drawList.clear();
  m_renderTree = buildRenderTree();
  m_firstLeafCoversViewport = firstLeafCoversViewport();
  render();
  clearChangedFlag();
  m_canvas = nullptr;
  return std::move(m_renderTree);
}

void Renderer::renderScene() {}

void Renderer::nodeChanged(QSGNode* node, QSGNode::DirtyState state) {
  if (state & QSGNode::DirtyNodeRemoved)
    removeNode(node);
  QSGRenderer::nodeChanged(node, state);
}

void Renderer::render() {
  TRACE_EVENT0("renderer", "Renderer::render");
  std::unique_ptr<sksg::Scene> scene = sksg::Scene::Make(m_renderTree);
  TRACE_EVENT0("renderer", "Renderer::renderScene");
  if (!scene || !m_canvas)
    return;
  const QRect viewport = viewportRect();
  const QRect device = deviceRect();
  m_canvas->resetMatrix();
  m_canvas->concat(SkM44::RectToRect(
      SkRect::MakeXYWH(viewport.x(), viewport.y(), viewport.width(), viewport.height()),
      SkRect::MakeXYWH(device.x(), device.y(), device.width(), device.height())));
  // The clear costs a pass over every pixel; an opaque background layer that
  // covers the viewport makes it redundant.
  if (!m_firstLeafCoversViewport)
    m_canvas->drawColor(SK_ColorTRANSPARENT, SkBlendMode::kSrc);
  scene->revalidate();
  scene->render(m_canvas);
}

void Renderer::updateNodes(QSGNode* root, UpdateType type) {
  m_drawList.clear();
  m_drawList.shrink_to_fit();
  m_transforms.push_back(SkMatrix::I());
  m_opacities.push_back(1.0f);
  visitChildren(root, type);
  m_transforms.pop_back();
  m_opacities.pop_back();
}

void Renderer::visitChildren(QSGNode* node, UpdateType type) {
  for (QSGNode* child = node->firstChild(); child; child = child->nextSibling()) {
    switch (child->type()) {
      case QSGNode::BasicNodeType:
      case QSGNode::RootNodeType:
        visitChildren(child, type);
        break;
      case QSGNode::GeometryNodeType:
        visitGeometry(static_cast<QSGGeometryNode*>(child), type);
        break;
      case QSGNode::TransformNodeType:
        if (type == UpdateType::Render)
          visitTransform(static_cast<QSGTransformNode*>(child), type);
        else
          visitChildren(child, type);
        break;
      case QSGNode::ClipNodeType:
        if (type == UpdateType::Render)
          visitClip(static_cast<QSGClipNode*>(child), type);
        else
          visitChildren(child, type);
        break;
      case QSGNode::OpacityNodeType:
        visitOpacity(static_cast<QSGOpacityNode*>(child), type);
        break;
      default:
        LogUndrawnNodeKindOnce(NodeTypeName(child));
        break;
    }
  }
}

void Renderer::visitTransform(QSGTransformNode* node, UpdateType type) {
  const QMatrix4x4& matrix = node->matrix();
  const bool transforms = !matrix.isIdentity();
  if (transforms)
    m_transforms.push_back(SkMatrix::Concat(m_transforms.back(), ToSkMatrix(matrix)));
  auto* effect_node = dynamic_cast<EffectNode*>(node);
  const bool applies_effects =
      effect_node &&
      (!effect_node->getEffects().empty() || effect_node->getBlendMode() != SkBlendMode::kSrcOver);
  if (applies_effects)
    m_drawList.push_back({DrawEntry::Type::BeginEffects, nullptr, effect_node});
  visitChildren(node, type);
  if (applies_effects)
    m_drawList.push_back({DrawEntry::Type::EndEffects});
  if (transforms)
    m_transforms.pop_back();
}

void Renderer::visitClip(QSGClipNode* node, UpdateType type) {
  const QRectF rect = node->clipRect();
  const SkRect sk_rect =
      SkRect::MakeLTRB(float(rect.x()), float(rect.y()), float(rect.x() + rect.width()),
                       float(rect.y() + rect.height()));
  SkPath path;
  auto* rounded = dynamic_cast<RoundedClipNode*>(node);
  if (rounded && rounded->hasCornerRadii()) {
    const auto& r = rounded->cornerRadii();
    const SkVector radii[4] = {{r[0], r[0]}, {r[1], r[1]}, {r[2], r[2]}, {r[3], r[3]}};
    SkRRect rrect;
    rrect.setRectRadii(sk_rect, radii);
    path.addRRect(rrect, SkPathDirection::kCW);
  } else if (node->isRectangular() || !node->geometry()) {
    path.addRect(sk_rect, SkPathDirection::kCW);
  } else {
    // Qt 6.4's clip node describes any other shape only by its geometry.
    GeometrySnapshotError error;
    if (!SnapshotClipGeometry(*node->geometry(), &path, &error)) {
      LOG(WARNING) << "Unsupported QSG clip geometry: " << GeometrySnapshotErrorString(error);
      path.reset();
      path.addRect(sk_rect, SkPathDirection::kCW);
    }
  }
  if (!m_transforms.back().isIdentity())
    path.transform(m_transforms.back());
  if (!m_clips.empty()) {
    SkPath intersection;
    if (Op(path, m_clips.back(), kIntersect_SkPathOp, &intersection))
      path = std::move(intersection);
  }
  m_clips.push_back(std::move(path));
  visitChildren(node, type);
  m_clips.pop_back();
}

void Renderer::visitOpacity(QSGOpacityNode* node, UpdateType type) {
  const double opacity = double(m_opacities.back()) * node->opacity();
  m_opacities.push_back(static_cast<float>(opacity));
  visitChildren(node, opacity < kHiddenOpacity ? UpdateType::Hidden : type);
  m_opacities.pop_back();
}

void Renderer::visitGeometry(QSGGeometryNode* node, UpdateType type) {
  RenderNodeState* state = nodeState(node);
  if (!state)
    return;
  state->opacity = m_opacities.back();
  if (type == UpdateType::Hidden)
    return;
  state->matrix = m_transforms.back();
  state->clip = m_clips.empty() ? SkPath() : m_clips.back();
  switch (state->kind) {
    case RenderNodeState::Kind::Image:
      state->renderNode = static_cast<InternalImageNode*>(node)->skNode(gpuContext());
      break;
    case RenderNodeState::Kind::Rectangle:
      state->renderNode = static_cast<InternalRectangleNode*>(node)->skNode();
      break;
    case RenderNodeState::Kind::Glyph:
      state->renderNode = static_cast<GlyphNode*>(node)->skNode(1.0);
      break;
  }
  m_drawList.push_back({DrawEntry::Type::Leaf, state});
}

Renderer::RenderNodeState* Renderer::nodeState(QSGNode* node) {
  const auto it = m_nodeStates.find(node);
  if (it != m_nodeStates.end())
    return &it->second;
  RenderNodeState::Kind kind;
  if (dynamic_cast<InternalImageNode*>(node)) {
    kind = RenderNodeState::Kind::Image;
  } else if (dynamic_cast<InternalRectangleNode*>(node)) {
    kind = RenderNodeState::Kind::Rectangle;
  } else if (dynamic_cast<GlyphNode*>(node)) {
    kind = RenderNodeState::Kind::Glyph;
  } else {
    LogUndrawnNodeKindOnce(NodeTypeName(node));
    return nullptr;
  }
  RenderNodeState& state = m_nodeStates[node];
  state.kind = kind;
  return &state;
}

void Renderer::removeNode(QSGNode* node) {
  for (QSGNode* child = node->firstChild(); child; child = child->nextSibling())
    removeNode(child);
  m_nodeStates.erase(node);
}

bool Renderer::firstLeafCoversViewport() const {
  if (m_drawList.empty() || m_drawList.front().type != DrawEntry::Type::Leaf)
    return false;
  const RenderNodeState& state = *m_drawList.front().state;
  if (state.kind != RenderNodeState::Kind::Rectangle || state.opacity != 1.0f ||
      !state.clip.isEmpty() || !state.matrix.isScaleTranslate() || !state.renderNode) {
    return false;
  }
  const auto& rrect = static_cast<const RRectNode&>(*state.renderNode);
  if (!rrect.isOpaqueRect())
    return false;
  const QRect viewport = viewportRect();
  return state.matrix.mapRect(rrect.rrect().rect())
      .contains(SkRect::MakeXYWH(viewport.x(), viewport.y(), viewport.width(), viewport.height()));
}

sk_sp<sksg::RenderNode> Renderer::buildLeaf(const RenderNodeState& state) {
  if (state.opacity == 0 || !state.renderNode)
    return nullptr;
  sk_sp<sksg::RenderNode> node = state.renderNode;
  if (!state.matrix.isIdentity())
    node = sksg::TransformEffect::Make(std::move(node), state.matrix);
  if (!state.clip.isEmpty()) {
    node = sksg::ClipEffect::Make(std::move(node), sksg::Path::Make(state.clip),
                                  /*antiAlias=*/true, /*forceClip=*/false);
  }
  if (state.opacity != 1.0f)
    node = sksg::OpacityEffect::Make(std::move(node), state.opacity);
  return node;
}

sk_sp<sksg::RenderNode> Renderer::applyEffects(sk_sp<sksg::RenderNode> node,
                                               const EffectList& effects,
                                               SkBlendMode blendMode) {
  for (const EffectEntry& entry : effects) {
    if (const auto* filter = std::get_if<sk_sp<sksg::ImageFilter>>(&entry)) {
      node = sksg::ImageFilterEffect::Make(std::move(node), *filter);
    } else if (const auto* deferred = std::get_if<sk_sp<DeferredNode>>(&entry)) {
      if (*deferred)
        node = (*deferred)->createNode(std::move(node));
    } else if (const auto& color_filter = std::get<sk_sp<SkColorFilter>>(entry)) {
      auto external = sksg::ExternalImageFilter::Make();
      external->setImageFilter(SkImageFilters::ColorFilter(color_filter, nullptr));
      node = sksg::ImageFilterEffect::Make(std::move(node), std::move(external));
    }
    if (!node)
      return nullptr;
  }
  if (blendMode != SkBlendMode::kSrcOver)
    node = sksg::BlenderEffect::Make(std::move(node), SkBlender::Mode(blendMode));
  return node;
}

sk_sp<sksg::RenderNode> Renderer::buildRenderTree() {
  TRACE_EVENT0("renderer", "Renderer::buildRenderTree");
  // One list of children per open effect node, the root's at the bottom.
  absl::InlinedVector<std::vector<sk_sp<sksg::RenderNode>>, 4> groups(1);
  absl::InlinedVector<EffectNode*, 4> effect_nodes;
  // Per open group: whether it holds a nested effect node's content.
  absl::InlinedVector<bool, 4> nested(1, false);
  groups.front().reserve(m_drawList.size());
  for (const DrawEntry& entry : m_drawList) {
    switch (entry.type) {
      case DrawEntry::Type::Leaf:
        if (sk_sp<sksg::RenderNode> leaf = buildLeaf(*entry.state))
          groups.back().push_back(std::move(leaf));
        break;
      case DrawEntry::Type::BeginEffects:
        groups.emplace_back();
        effect_nodes.push_back(entry.effectNode);
        nested.push_back(false);
        break;
      case DrawEntry::Type::EndEffects: {
        std::vector<sk_sp<sksg::RenderNode>> children = std::move(groups.back());
        groups.pop_back();
        const EffectNode* effect_node = effect_nodes.back();
        effect_nodes.pop_back();
        const bool holds_nested = nested.back();
        nested.pop_back();
        nested.back() = true;
        if (children.empty())
          break;
        const bool several = children.size() > 1;
        sk_sp<sksg::RenderNode> content =
            several ? sksg::Group::Make(std::move(children)) : std::move(children.front());
        // A blend mode applies to the composed content; a nested blend mode
        // inside it would otherwise replace it.
        if (effect_node->getBlendMode() != SkBlendMode::kSrcOver && (several || holds_nested))
          content = sk_make_sp<IsolatedGroup>(std::move(content));
        if (sk_sp<sksg::RenderNode> node = applyEffects(
                std::move(content), effect_node->getEffects(), effect_node->getBlendMode())) {
          groups.back().push_back(std::move(node));
        }
        break;
      }
    }
  }
  CHECK_EQ(groups.size(), 1u);
  return sksg::Group::Make(std::move(groups.front()));
}

}  // namespace SkiaSG
