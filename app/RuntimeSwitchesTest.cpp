// Copyright Orvo Studio authors.
#include "RuntimeSwitches.h"

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ScopedRuntimeSwitchOverridesForTesting.h"
#include "base/test/expect_in_child.h"
#include "base/feature_list.h"

namespace Orvo {
namespace {

// The switches are cached once per process, so each case runs in a child
// process of its own and exits with 0 when every expectation held.

void InstallFeatureList(const char* enabled)
{
    auto previous = base::FeatureList::ClearInstanceForTesting();
    (void)previous;
    CHILD_EXPECT(base::FeatureList::InitInstance(enabled, ""));
}

TEST(RuntimeSwitchesTest, WithoutFeatureSwitchesWindowsUseTheSoftwareSceneGraph)
{
    EXPECT_IN_CHILD({
        InstallFeatureList("");
        CHILD_EXPECT(!IsHeadlessModeEnabled());
        CHILD_EXPECT(IsSoftwareRenderingEnabled());
        CHILD_EXPECT(!IsSkiaSoftwareRenderingEnabled());
        CHILD_EXPECT(IsSoftwareSceneGraphEnabled());
        CHILD_EXPECT(GetApplicationWindowBackend() == ApplicationWindowBackend::kSoftware);
        CHILD_EXPECT(!IsRetainedSceneCompositionEnabled());
    });
}

TEST(RuntimeSwitchesTest, SkiaEverywhereSelectsTheSkiaSoftwareRenderer)
{
    EXPECT_IN_CHILD({
        InstallFeatureList("SkiaEverywhere");
        CHILD_EXPECT(GetApplicationWindowBackend() == ApplicationWindowBackend::kSkiaSoftware);
        CHILD_EXPECT(IsSkiaSoftwareRenderingEnabled());
        CHILD_EXPECT(!IsSoftwareRenderingEnabled());
        CHILD_EXPECT(IsSoftwareSceneGraphEnabled());
        CHILD_EXPECT(IsRetainedSceneCompositionEnabled());
    });
}

TEST(RuntimeSwitchesTest, AnOverrideWinsWhileItLivesAndNests)
{
    EXPECT_IN_CHILD({
        InstallFeatureList("SkiaEverywhere");
        CHILD_EXPECT(IsSkiaSoftwareRenderingEnabled());
        {
            ScopedRuntimeSwitchOverridesForTesting none(false, false, false);
            CHILD_EXPECT(!IsSkiaSoftwareRenderingEnabled());
            CHILD_EXPECT(!IsSoftwareSceneGraphEnabled());
            {
                ScopedRuntimeSwitchOverridesForTesting headless(true, true, false);
                CHILD_EXPECT(IsHeadlessModeEnabled());
                CHILD_EXPECT(IsSoftwareRenderingEnabled());
            }
            CHILD_EXPECT(!IsHeadlessModeEnabled());
            CHILD_EXPECT(!IsSoftwareRenderingEnabled());
            // The backend and retained composition are not overridable.
            CHILD_EXPECT(GetApplicationWindowBackend() == ApplicationWindowBackend::kSkiaSoftware);
        }
        CHILD_EXPECT(IsSkiaSoftwareRenderingEnabled());
        CHILD_EXPECT(!IsHeadlessModeEnabled());
    });
}

TEST(RuntimeSwitchesTest, TheRenderingSwitchesKeepTheirFirstAnswer)
{
    EXPECT_IN_CHILD({
        InstallFeatureList("");
        CHILD_EXPECT(!IsSkiaSoftwareRenderingEnabled());
        InstallFeatureList("SkiaEverywhere");
        CHILD_EXPECT(!IsSkiaSoftwareRenderingEnabled());
        CHILD_EXPECT(GetApplicationWindowBackend() == ApplicationWindowBackend::kSkiaSoftware);
        CHILD_EXPECT(IsRetainedSceneCompositionEnabled());
    });
}

TEST(RuntimeSwitchesTest, BeforeTheFeatureListExistsNothingIsSkia)
{
    EXPECT_IN_CHILD({
        auto previous = base::FeatureList::ClearInstanceForTesting();
        (void)previous;
        CHILD_EXPECT(GetApplicationWindowBackend() == ApplicationWindowBackend::kSoftware);
        CHILD_EXPECT(!IsRetainedSceneCompositionEnabled());
    });
}

} // namespace
} // namespace Orvo
