// Copyright Orvo Studio authors.
#ifndef SKIASG_SHADER_EFFECTS_H_
#define SKIASG_SHADER_EFFECTS_H_

// Effects that must see drawn content as an image: render nodes that record
// their child (or other scene items) into pictures, feed them to a runtime
// shader and fill their bounds with it. Chroma key, the fade and morph
// transitions and the stinger transition, plus the Gaussian blur (an image
// filter, no shader). Each deferred node keeps a copy of its effect state and
// makes a new shader node around the content on every createNode().
//
// Shaders are rebuilt, and pictures re-recorded, at every revalidation. A
// shader node whose shader could not be built draws its content unchanged
// (a stinger whose scene pictures fail shows the scene, not a black frame).
//
// Threading: the thread that revalidates and renders the render tree; scene
// items are recorded through their window's render context on that thread.

#include "SkiaSG/deferred_node.h"
#include "SkiaSG/effect_state.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkShader.h"
#include "include/effects/SkRuntimeEffect.h"
#include "include/effects/SkRuntimeEffectBuilder.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace SkiaSG {

// Base of the nodes that fill their child's bounds with a runtime shader.
class DeferredShaderNode : public sksg::CustomRenderNode {
 public:
  ~DeferredShaderNode() override;

  const sk_sp<SkShader>& shader() const { return shader_; }

 protected:
  DeferredShaderNode(sk_sp<sksg::RenderNode> child, const char* sksl);

  // The node's effect, compiled on first use; a compile failure stops the
  // process with Skia's error text.
  const sk_sp<SkRuntimeEffect>& getEffect();
  const sk_sp<sksg::RenderNode>& child() const { return children().front(); }
  // The child recorded into a picture, as a decal shader placed at its bounds.
  sk_sp<SkShader> recordChild();

  virtual sk_sp<SkShader> onRevalidateShader() = 0;

  SkRect onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) override;
  void onRender(SkCanvas* canvas, const RenderContext* context) const override;
  const RenderNode* onNodeAt(const SkPoint& point) const override;

 private:
  const char* const sksl_;
  sk_sp<SkRuntimeEffect> effect_;
  sk_sp<SkShader> shader_;
};

class ChromaKeyShaderNode final : public DeferredShaderNode {
 public:
  ChromaKeyShaderNode(sk_sp<sksg::RenderNode> child, const state::ChromaKey& state);

 protected:
  sk_sp<SkShader> onRevalidateShader() override;

 private:
  const state::ChromaKey state_;
};

// Fade and morph: scene A and scene B recorded from their items.
class CompositeShaderNode : public DeferredShaderNode {
 public:
  struct CompositeState {
    QQuickItem* inputA = nullptr;
    QQuickItem* inputB = nullptr;
    float factor = 0;
    float strength = 0;  // Morph only.
  };

 protected:
  using DeferredShaderNode::DeferredShaderNode;
  virtual const CompositeState& state() const = 0;
  sk_sp<SkShader> onRevalidateShader() override;
  // Writes the morph strength; fade has none.
  virtual void setExtraUniforms(SkRuntimeShaderBuilder&) const {}
};

class CompositeFadeShader final : public CompositeShaderNode {
 public:
  CompositeFadeShader(sk_sp<sksg::RenderNode> child, const state::CompositeFade& state);

 protected:
  const CompositeState& state() const override { return state_; }

 private:
  const CompositeState state_;
};

class CompositeMorphShader final : public CompositeShaderNode {
 public:
  CompositeMorphShader(sk_sp<sksg::RenderNode> child, const state::CompositeMorph& state);

 protected:
  const CompositeState& state() const override { return state_; }
  void setExtraUniforms(SkRuntimeShaderBuilder& builder) const override;

 private:
  const CompositeState state_;
};

class StingerShaderNode final : public DeferredShaderNode {
 public:
  StingerShaderNode(sk_sp<sksg::RenderNode> child, const state::Stinger& state);

 protected:
  sk_sp<SkShader> onRevalidateShader() override;

 private:
  const state::Stinger state_;
};

class DeferredChromaKeyNode final : public DeferredNode {
 public:
  explicit DeferredChromaKeyNode(const state::ChromaKey& state) : state_(state) {}
  sk_sp<sksg::RenderNode> createNode(sk_sp<sksg::RenderNode> child) override;

 private:
  const state::ChromaKey state_;
};

class DeferredCompositeFadeNode final : public DeferredNode {
 public:
  explicit DeferredCompositeFadeNode(const state::CompositeFade& state) : state_(state) {}
  sk_sp<sksg::RenderNode> createNode(sk_sp<sksg::RenderNode> child) override;

 private:
  const state::CompositeFade state_;
};

class DeferredCompositeMorphNode final : public DeferredNode {
 public:
  explicit DeferredCompositeMorphNode(const state::CompositeMorph& state) : state_(state) {}
  sk_sp<sksg::RenderNode> createNode(sk_sp<sksg::RenderNode> child) override;

 private:
  const state::CompositeMorph state_;
};

class DeferredStingerNode final : public DeferredNode {
 public:
  explicit DeferredStingerNode(const state::Stinger& state) : state_(state) {}
  sk_sp<sksg::RenderNode> createNode(sk_sp<sksg::RenderNode> child) override;

 private:
  const state::Stinger state_;
};

class DeferredGaussianBlurNode final : public DeferredNode {
 public:
  explicit DeferredGaussianBlurNode(const state::GaussianBlur& state) : state_(state) {}
  sk_sp<sksg::RenderNode> createNode(sk_sp<sksg::RenderNode> child) override;

 private:
  const state::GaussianBlur state_;
};

}  // namespace SkiaSG

#endif  // SKIASG_SHADER_EFFECTS_H_
