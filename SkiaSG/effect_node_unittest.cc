// Copyright Orvo Studio authors.
#include "SkiaSG/effect_node.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <QtQuick/QSGRootNode>

#include "SkiaSG/context.h"
#include "SkiaSG/renderer.h"

namespace SkiaSG {
namespace {

// Counts the forced updates that nodes below its root report.
class DirtyCounter : public Renderer {
 public:
  using Renderer::Renderer;
  void nodeChanged(QSGNode* node, QSGNode::DirtyState state) override {
    if (state & QSGNode::DirtyForceUpdate)
      ++forced_updates;
    Renderer::nodeChanged(node, state);
  }
  int forced_updates = 0;
};

class EffectNodeDirtyTest : public testing::Test {
 protected:
  EffectNodeDirtyTest() {
    counter_.setRootNode(&root_);
    root_.appendChildNode(&node_);
  }
  ~EffectNodeDirtyTest() override {
    root_.removeChildNode(&node_);
    counter_.setRootNode(nullptr);
  }

  Context context_{RendererCore::Immediate, nullptr};
  std::unique_ptr<QSGRenderContext> render_context_{context_.createRenderContext()};
  DirtyCounter counter_{render_context_.get()};
  QSGRootNode root_;
  EffectNode node_;
};

std::vector<EffectStateVariant> States(std::initializer_list<EffectStateVariant> states) {
  return std::vector<EffectStateVariant>(states);
}

TEST(EffectNodeTest, NoOrOnlyDisabledStatesGiveAnEmptyList) {
  EffectNode node;
  EXPECT_TRUE(node.getEffects().empty());

  state::Fill fill;
  fill.enabled = false;
  node.setEffectStates(States({fill, state::Invert{.enabled = false}}));
  EXPECT_TRUE(node.getEffects().empty());
}

TEST(EffectNodeTest, EachEnabledStateGivesOneEntryOfItsKind) {
  EffectNode node;
  node.setEffectStates(States({state::Fill{}, state::GaussianBlur{}, state::Threshold{},
                               state::Sharpen{.enabled = false}}));

  const EffectList& effects = node.getEffects();
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<sk_sp<sksg::ImageFilter>>(effects[0]));
  EXPECT_TRUE(std::holds_alternative<sk_sp<DeferredNode>>(effects[1]));
  EXPECT_TRUE(std::holds_alternative<sk_sp<SkColorFilter>>(effects[2]));
}

TEST_F(EffectNodeDirtyTest, OnlyRealChangesMarkTheNodeDirty) {
  node_.setEffectStates(States({state::Tint{}, state::HSV{}}));
  EXPECT_EQ(counter_.forced_updates, 1);

  node_.setEffectStates(States({state::Tint{}, state::HSV{}}));
  node_.setBlendMode(SkBlendMode::kMultiply);
  node_.setBlendMode(SkBlendMode::kMultiply);
  EXPECT_EQ(counter_.forced_updates, 2);

  state::HSV changed;
  changed.hueAdjustB = 0.25f;
  node_.setEffectStates(States({state::Tint{}, changed}));
  EXPECT_EQ(counter_.forced_updates, 3);
}

TEST(EffectNodeTest, StateEqualityComparesEveryMember) {
  state::Stinger a;
  state::Stinger b;
  EXPECT_EQ(a, b);
  b.source = "other.mov";
  EXPECT_NE(a, b);

  state::HSV h;
  state::HSV k;
  k.valAdjustM = 0.5f;
  EXPECT_NE(h, k);

  state::FractalNoise n;
  state::FractalNoise m;
  m.randomSeed = 3;
  EXPECT_NE(n, m);
}

TEST(EffectNodeTest, NaNStateNeverComparesEqual) {
  state::Sharpen sharpen;
  sharpen.amount = std::numeric_limits<float>::quiet_NaN();
  const EffectStateVariant a = sharpen;
  const EffectStateVariant b = sharpen;
  EXPECT_FALSE(a == b);
}

TEST(EffectNodeTest, ToggledStateRebuildsTheList) {
  EffectNode node;
  node.setEffectStates(States({state::Fill{}, state::Invert{}}));
  ASSERT_EQ(node.getEffects().size(), 2u);

  node.setEffectStates(States({state::Fill{.enabled = false}, state::Invert{}}));

  EXPECT_EQ(node.getEffects().size(), 1u);
}

TEST(EffectNodeTest, IsNotOwnedByItsParent) {
  EffectNode node;
  EXPECT_FALSE(node.flags() & QSGNode::OwnedByParent);
}

}  // namespace
}  // namespace SkiaSG
