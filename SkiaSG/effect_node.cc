// Copyright Orvo Studio authors.
#include "SkiaSG/effect_node.h"

#include <type_traits>

#include "SkiaSG/shader_effects.h"

namespace SkiaSG {

namespace {

// Which kind of entry each state kind makes. If a kind changes its entry kind,
// change it here and in the object that draws it.
enum class EntryKind { kImageFilter, kDeferred, kColorFilter };

template <typename State>
constexpr EntryKind EntryKindOf() {
  using namespace state;
  if constexpr (std::is_same_v<State, DropShadow> || std::is_same_v<State, DirectionalBlur> ||
                std::is_same_v<State, Fill> || std::is_same_v<State, GlowStyles> ||
                std::is_same_v<State, Invert> || std::is_same_v<State, ShadowStyles> ||
                std::is_same_v<State, Sharpen> || std::is_same_v<State, ShiftChannels>) {
    return EntryKind::kImageFilter;
  } else if constexpr (std::is_same_v<State, BrightnessContrast> ||
                       std::is_same_v<State, BlackAndWhite> || std::is_same_v<State, Threshold> ||
                       std::is_same_v<State, Tritone>) {
    return EntryKind::kColorFilter;
  } else {
    return EntryKind::kDeferred;
  }
}

}  // namespace

EffectNode::EffectNode() {
  setFlag(OwnedByParent, false);
  setFlags(OwnsGeometry | OwnsMaterial | OwnsOpaqueMaterial);
}

EffectNode::~EffectNode() = default;

void EffectNode::setEffectStates(std::vector<EffectStateVariant>&& states) {
  if (states == effect_states_)
    return;
  effect_states_ = std::move(states);
  needs_rebuild_ = true;
  markDirty(DirtyForceUpdate);
}

void EffectNode::setBlendMode(SkBlendMode mode) {
  if (mode == blend_mode_)
    return;
  blend_mode_ = mode;
  markDirty(DirtyForceUpdate);
}

const EffectList& EffectNode::getEffects() const {
  if (!needs_rebuild_)
    return effects_;
  effects_.clear();
  effects_.reserve(effect_states_.size());
  for (const EffectStateVariant& state : effect_states_) {
    const bool enabled = std::visit([](const auto& s) { return s.enabled; }, state);
    if (enabled)
      effects_.push_back(CreateFilterFromState(state));
  }
  needs_rebuild_ = false;
  return effects_;
}

EffectEntry EffectNode::CreateFilterFromState(const EffectStateVariant& state) {
  // The drawing of each kind is added beside this dispatch as it is built;
  // until then its entry is null and the content draws unchanged.
  return std::visit(
      [](const auto& s) -> EffectEntry {
        using State = std::decay_t<decltype(s)>;
        constexpr EntryKind kind = EntryKindOf<State>();
        if constexpr (std::is_same_v<State, state::GaussianBlur>)
          return sk_sp<DeferredNode>(new DeferredGaussianBlurNode(s));
        else if constexpr (std::is_same_v<State, state::ChromaKey>)
          return sk_sp<DeferredNode>(new DeferredChromaKeyNode(s));
        else if constexpr (std::is_same_v<State, state::CompositeFade>)
          return sk_sp<DeferredNode>(new DeferredCompositeFadeNode(s));
        else if constexpr (std::is_same_v<State, state::CompositeMorph>)
          return sk_sp<DeferredNode>(new DeferredCompositeMorphNode(s));
        else if constexpr (std::is_same_v<State, state::Stinger>)
          return sk_sp<DeferredNode>(new DeferredStingerNode(s));
        else if constexpr (kind == EntryKind::kImageFilter)
          return sk_sp<sksg::ImageFilter>();
        else if constexpr (kind == EntryKind::kColorFilter)
          return sk_sp<SkColorFilter>();
        else
          return sk_sp<DeferredNode>();
      },
      state);
}

}  // namespace SkiaSG
