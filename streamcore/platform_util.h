// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PLATFORM_UTIL_H_
#define STREAMCORE_PLATFORM_UTIL_H_

// Small facts about the installation the platform kit needs early.

namespace streamcore::platform_util {

// Points the platform kit at the framework's own location. On Linux the
// framework finds its resources relative to the shared library itself
// (ORVO_DIR_RESOURCES), so there is nothing to point; the call stays so that
// start-up reads the same on every system.
void SetUpBundleOverrides();

}  // namespace streamcore::platform_util

#endif  // STREAMCORE_PLATFORM_UTIL_H_
