// Copyright Orvo Studio authors.
#pragma once

// Forces the headless, software-rendering and Skia-software-rendering
// switches for as long as it lives; the previous state comes back when it
// ends, so overrides nest.
//
// Threading: any thread; the switches of every thread see the override.

#include "RuntimeSwitches.h"

namespace Orvo {

class ScopedRuntimeSwitchOverridesForTesting
{
public:
    ScopedRuntimeSwitchOverridesForTesting(
        bool headless, bool softwareRendering, bool skiaSoftwareRendering)
        : m_previous(internal::ExchangeRuntimeSwitchOverrides(static_cast<unsigned char>(1
            | (headless ? 2 : 0) | (softwareRendering ? 4 : 0) | (skiaSoftwareRendering ? 8 : 0))))
    {
    }
    ScopedRuntimeSwitchOverridesForTesting(const ScopedRuntimeSwitchOverridesForTesting&) = delete;
    ScopedRuntimeSwitchOverridesForTesting& operator=(const ScopedRuntimeSwitchOverridesForTesting&)
        = delete;
    ~ScopedRuntimeSwitchOverridesForTesting()
    {
        internal::RestoreRuntimeSwitchOverrides(m_previous);
    }

private:
    const unsigned char m_previous;
};

} // namespace Orvo
