// Copyright Orvo Studio authors.
#include "base/feature_list.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/test/scoped_feature_list.h"

namespace base {
namespace {

BASE_FEATURE(kFeatureOnByDefault, "OnByDefault", FEATURE_ENABLED_BY_DEFAULT);
BASE_FEATURE(kFeatureOffByDefault, "OffByDefault", FEATURE_DISABLED_BY_DEFAULT);
BASE_FEATURE(kFeatureThird, "Third", FEATURE_DISABLED_BY_DEFAULT);

// Every test starts without an installed list and leaves none behind.
class FeatureListTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = FeatureList::ClearInstanceForTesting(); }
  void TearDown() override { FeatureList::RestoreInstanceForTesting(std::move(saved_)); }

 private:
  std::unique_ptr<FeatureList> saved_;
};

TEST_F(FeatureListTest, DefaultsApplyBeforeAnyInstanceExists) {
  ASSERT_EQ(FeatureList::GetInstance(), nullptr);
  EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOnByDefault));
  EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOffByDefault));
  EXPECT_EQ(FeatureList::GetStateIfOverridden(kFeatureOnByDefault), std::nullopt);
}

TEST_F(FeatureListTest, CommandLineListsOverrideDefaults) {
  struct Case {
    const char* enable;
    const char* disable;
    bool on_by_default_enabled;
    bool off_by_default_enabled;
  };
  const Case kCases[] = {
      {"", "", true, false},
      {"OffByDefault", "", true, true},
      {"", "OnByDefault", false, false},
      {"OffByDefault", "OnByDefault", false, true},
      {"OnByDefault,OffByDefault", "", true, true},
      {" OffByDefault , Unknown ", "", true, true},   // Blanks and unknown names.
      {"OffByDefault", "OffByDefault", true, false},  // Disable wins.
      {"OffByDefault<Trial.Group", "", true, true},   // Trial part ignored.
      {"OffByDefault:p1/v1/p2/v2", "", true, true},   // Parameters ignored.
      {"*OffByDefault<Trial:p/v", "OnByDefault<T", false, true},
      {"offbydefault", "", true, false},                // Names are case-sensitive.
      {",,OffByDefault,", "", true, true},              // Empty entries skipped.
      {"Off By Default,OffByDefault", "", true, true},  // Invalid name skipped.
  };
  for (const Case& c : kCases) {
    auto feature_list = std::make_unique<FeatureList>();
    feature_list->InitializeFromCommandLine(c.enable, c.disable);
    FeatureList::SetInstance(std::move(feature_list));
    EXPECT_EQ(FeatureList::IsEnabled(kFeatureOnByDefault), c.on_by_default_enabled)
        << "enable=" << c.enable << " disable=" << c.disable;
    EXPECT_EQ(FeatureList::IsEnabled(kFeatureOffByDefault), c.off_by_default_enabled)
        << "enable=" << c.enable << " disable=" << c.disable;
    FeatureList::ClearInstanceForTesting();
  }
}

TEST_F(FeatureListTest, InitInstanceInstallsOnlyOnce) {
  EXPECT_TRUE(FeatureList::InitInstance("OffByDefault", "", {}));
  EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOffByDefault));
  EXPECT_FALSE(FeatureList::InitInstance("", "OffByDefault"));
  EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOffByDefault));
}

TEST_F(FeatureListTest, ExtraOverridesComeAfterTheCommandLine) {
  ASSERT_TRUE(FeatureList::InitInstance(
      "", "OnByDefault",
      {{std::cref(kFeatureOnByDefault), FeatureList::OVERRIDE_ENABLE_FEATURE},
       {std::cref(kFeatureThird), FeatureList::OVERRIDE_ENABLE_FEATURE},
       {std::cref(kFeatureOffByDefault), FeatureList::OVERRIDE_USE_DEFAULT}}));
  EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOnByDefault));
  EXPECT_TRUE(FeatureList::IsEnabled(kFeatureThird));
  EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOffByDefault));
  EXPECT_FALSE(FeatureList::GetInstance()->IsFeatureOverridden("OffByDefault"));
}

TEST_F(FeatureListTest, OverridesAreReportedAndRoundTrip) {
  FeatureList list;
  list.InitializeFromCommandLine("Zeta,Alpha<Trial,Beta:x/y", "Gamma,Alpha");
  EXPECT_TRUE(list.IsFeatureOverridden("Zeta"));
  EXPECT_TRUE(
      list.IsFeatureOverriddenFromCommandLine("Alpha", FeatureList::OVERRIDE_DISABLE_FEATURE));
  EXPECT_FALSE(list.IsFeatureOverridden("Delta"));

  std::string enabled;
  std::string disabled;
  list.GetFeatureOverrides(&enabled, &disabled);
  EXPECT_EQ(enabled, "Beta,Zeta");
  EXPECT_EQ(disabled, "Alpha,Gamma");

  FeatureList copy;
  copy.InitializeFromCommandLine(enabled, disabled);
  std::string enabled_again;
  std::string disabled_again;
  copy.GetFeatureOverrides(&enabled_again, &disabled_again);
  EXPECT_EQ(enabled_again, enabled);
  EXPECT_EQ(disabled_again, disabled);
}

TEST_F(FeatureListTest, ScopedFeatureListsNestAndRestore) {
  ASSERT_TRUE(FeatureList::InitInstance("Third", ""));
  {
    test::ScopedFeatureList outer;
    outer.InitWithFeatures({kFeatureOffByDefault}, {kFeatureOnByDefault});
    EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOffByDefault));
    EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOnByDefault));
    EXPECT_TRUE(FeatureList::IsEnabled(kFeatureThird));  // Kept from the instance below.
    {
      test::ScopedFeatureList inner;
      inner.InitAndDisableFeature(kFeatureOffByDefault);
      EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOffByDefault));
      EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOnByDefault));  // Kept from outer.
      EXPECT_TRUE(FeatureList::IsEnabled(kFeatureThird));
      {
        test::ScopedFeatureList empty;
        empty.InitWithEmptyFeatureAndFieldTrialLists();
        EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOnByDefault));
        EXPECT_FALSE(FeatureList::IsEnabled(kFeatureThird));
      }
      {
        test::ScopedFeatureList none;
        none.InitWithNullFeatureAndFieldTrialLists();
        EXPECT_EQ(FeatureList::GetInstance(), nullptr);
      }
    }
    EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOffByDefault));
    EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOnByDefault));
  }
  EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOffByDefault));
  EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOnByDefault));
  EXPECT_TRUE(FeatureList::IsEnabled(kFeatureThird));
}

TEST_F(FeatureListTest, ScopedFeatureListWithoutAnInstanceRestoresNone) {
  {
    test::ScopedFeatureList scoped(kFeatureOffByDefault);
    EXPECT_TRUE(FeatureList::IsEnabled(kFeatureOffByDefault));
    scoped.Reset();
    EXPECT_EQ(FeatureList::GetInstance(), nullptr);
    scoped.InitFromCommandLine("", "OnByDefault");
    EXPECT_FALSE(FeatureList::IsEnabled(kFeatureOnByDefault));
  }
  EXPECT_EQ(FeatureList::GetInstance(), nullptr);
}

TEST_F(FeatureListTest, SetInstanceTwiceIsAProgrammingError) {
  FeatureList::SetInstance(std::make_unique<FeatureList>());
  EXPECT_DEATH(FeatureList::SetInstance(std::make_unique<FeatureList>()),
               "A FeatureList is installed already");
}

TEST_F(FeatureListTest, ScopesEndingOutOfOrderAreCaught) {
  EXPECT_DEATH(
      {
        auto first = std::make_unique<test::ScopedFeatureList>(kFeatureThird);
        test::ScopedFeatureList second(kFeatureOffByDefault);
        first.reset();
      },
      "must end in reverse order");
}

}  // namespace
}  // namespace base
