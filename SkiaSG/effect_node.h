// Copyright Orvo Studio authors.
#ifndef SKIASG_EFFECT_NODE_H_
#define SKIASG_EFFECT_NODE_H_

// The transform node of a layer item that carries visual effects and a blend
// mode. The renderers recognise it, take its effect list and blend mode and
// wrap everything drawn below it: the entries in list order (the first
// innermost), then opacity, then the blend mode when it is not source-over.
//
// The list is built lazily from the effect states on the first getEffects()
// after a real change and reused, entry objects and all, until the states
// change again. Each state kind maps to one kind of entry (EffectEntry);
// kinds whose drawing this build does not have yet (all but the blur, chroma
// key and the fade, morph and stinger transitions) give a null entry of that
// kind, which the renderers treat as drawing the content unchanged.
//
// Threading: setEffectStates() and setBlendMode() run in the layer item's
// paint-node update, during synchronisation while the GUI thread is blocked;
// getEffects() and getBlendMode() run afterwards on the render thread.
// Ownership: Qt Quick's item machinery deletes it, not its parent node.

#include <variant>
#include <vector>

#include <QtQuick/QSGTransformNode>

#include "SkiaSG/deferred_node.h"
#include "SkiaSG/effect_state.h"
#include "include/core/SkBlendMode.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkRefCnt.h"
#include "modules/sksg/include/SkSGImageFilter.h"

namespace SkiaSG {

using EffectStateVariant = state::EffectState;

// Exactly one of: an image filter whose null inputs stand for the drawn
// content; a deferred node that wraps the content; a colour filter.
using EffectEntry =
    std::variant<sk_sp<sksg::ImageFilter>, sk_sp<DeferredNode>, sk_sp<SkColorFilter>>;
using EffectList = std::vector<EffectEntry>;

class EffectNode : public QSGTransformNode {
 public:
  EffectNode();
  ~EffectNode() override;

  void setEffectStates(std::vector<EffectStateVariant>&& states);
  const std::vector<EffectStateVariant>& effectStates() const { return effect_states_; }
  void setBlendMode(SkBlendMode mode);
  SkBlendMode getBlendMode() const { return blend_mode_; }
  const EffectList& getEffects() const;

  // The entry of one state. A valueless variant throws bad_variant_access.
  static EffectEntry CreateFilterFromState(const EffectStateVariant& state);

 private:
  std::vector<EffectStateVariant> effect_states_;
  mutable EffectList effects_;
  mutable bool needs_rebuild_ = true;
  SkBlendMode blend_mode_ = SkBlendMode::kSrcOver;
};

}  // namespace SkiaSG

#endif  // SKIASG_EFFECT_NODE_H_
