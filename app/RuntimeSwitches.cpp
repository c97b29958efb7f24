// Copyright Orvo Studio authors.
#include "RuntimeSwitches.h"

#include <atomic>

namespace Orvo {

BASE_FEATURE(kSkiaEverywhere, "SkiaEverywhere", base::FEATURE_DISABLED_BY_DEFAULT);

namespace {

constexpr unsigned char kOverrideActive = 1;
constexpr unsigned char kHeadless = 2;
constexpr unsigned char kSoftwareRendering = 4;
constexpr unsigned char kSkiaSoftwareRendering = 8;

std::atomic<unsigned char> g_overrides { 0 };

bool SkiaEverywhereEnabled()
{
    return base::FeatureList::GetInstance() && base::FeatureList::IsEnabled(kSkiaEverywhere);
}

// The override's bit when one is active, else `compute` cached once.
template <typename Compute> bool Overridable(unsigned char bit, Compute compute)
{
    const unsigned char overrides = g_overrides.load(std::memory_order_acquire);
    if (overrides & kOverrideActive)
        return overrides & bit;
    return compute();
}

// `compute()` kept from the first call made once the feature list exists. A
// call before it gets the provisional answer and keeps nothing: caching that
// answer would fix the backend before "SkiaEverywhere" could be read.
template <typename Compute>
bool CachedOnceFeaturesExist(std::atomic<signed char>& cache, Compute compute)
{
    const signed char cached = cache.load(std::memory_order_acquire);
    if (cached >= 0)
        return cached;
    const bool answer = compute();
    if (base::FeatureList::GetInstance())
        cache.store(answer ? 1 : 0, std::memory_order_release);
    return answer;
}

std::atomic<signed char> g_software_rendering { -1 };
std::atomic<signed char> g_skia_software_rendering { -1 };

} // namespace

bool IsHeadlessModeEnabled()
{
    return Overridable(kHeadless, [] { return false; });
}

bool IsSoftwareRenderingEnabled()
{
    return Overridable(kSoftwareRendering, [] {
        return CachedOnceFeaturesExist(g_software_rendering,
            [] { return GetApplicationWindowBackend() == ApplicationWindowBackend::kSoftware; });
    });
}

bool IsSkiaSoftwareRenderingEnabled()
{
    return Overridable(kSkiaSoftwareRendering, [] {
        return CachedOnceFeaturesExist(g_skia_software_rendering, [] {
            return GetApplicationWindowBackend() == ApplicationWindowBackend::kSkiaSoftware;
        });
    });
}

bool IsSoftwareSceneGraphEnabled()
{
    return IsSoftwareRenderingEnabled() || IsSkiaSoftwareRenderingEnabled();
}

int GetApplicationWindowBackend()
{
    if (SkiaEverywhereEnabled())
        return ApplicationWindowBackend::kSkiaSoftware;
    return ApplicationWindowBackend::kSoftware;
}

bool IsRetainedSceneCompositionEnabled() { return SkiaEverywhereEnabled(); }

namespace internal {

unsigned char ExchangeRuntimeSwitchOverrides(unsigned char overrides)
{
    return g_overrides.exchange(overrides, std::memory_order_acq_rel);
}

void RestoreRuntimeSwitchOverrides(unsigned char overrides)
{
    g_overrides.store(overrides, std::memory_order_release);
}

} // namespace internal

} // namespace Orvo
