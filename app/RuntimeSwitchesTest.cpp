// Copyright Orvo Studio authors.
#include "RuntimeSwitches.h"

#include <cstdio>
#include <memory>
#include <thread>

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

TEST(RuntimeSwitchesTest, EachOverrideBitDrivesItsOwnSwitchOnEveryThread)
{
    struct Case
    {
        bool headless;
        bool software;
        bool skia;
    } cases[] = {
        { true, false, false },
        { false, true, false },
        { false, false, true },
        { false, true, true },
        { true, true, true },
    };
    EXPECT_IN_CHILD({
        // Without an override the feature list would answer Skia.
        InstallFeatureList("SkiaEverywhere");
        for (const Case& c : cases) {
            ScopedRuntimeSwitchOverridesForTesting overrides(c.headless, c.software, c.skia);
            bool answers[4] = {};
            // The override is process-wide: another thread sees it too.
            std::thread reader([&answers] {
                answers[0] = IsHeadlessModeEnabled();
                answers[1] = IsSoftwareRenderingEnabled();
                answers[2] = IsSkiaSoftwareRenderingEnabled();
                answers[3] = IsSoftwareSceneGraphEnabled();
            });
            reader.join();
            CHILD_EXPECT(answers[0] == c.headless);
            CHILD_EXPECT(answers[1] == c.software);
            CHILD_EXPECT(answers[2] == c.skia);
            CHILD_EXPECT(answers[3] == (c.software || c.skia));
        }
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

// A window made before start-up has read the switches must not decide the
// backend for the rest of the run.
TEST(RuntimeSwitchesTest, AnAnswerGivenBeforeTheFeatureListIsNotKept)
{
    EXPECT_IN_CHILD({
        auto previous = base::FeatureList::ClearInstanceForTesting();
        (void)previous;
        CHILD_EXPECT(!IsSkiaSoftwareRenderingEnabled());
        CHILD_EXPECT(IsSoftwareRenderingEnabled());
        InstallFeatureList("SkiaEverywhere");
        CHILD_EXPECT(IsSkiaSoftwareRenderingEnabled());
        CHILD_EXPECT(!IsSoftwareRenderingEnabled());
        CHILD_EXPECT(IsSoftwareSceneGraphEnabled());
    });
}

} // namespace
} // namespace Orvo
