// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PLATFORM_UTIL_H_
#define STREAMCORE_PLATFORM_UTIL_H_

// Small facts about the installation and the machine that the platform kit
// and the session need early. No state.

namespace streamcore::platform_util {

// Points the platform kit at the framework's own location. On Linux the
// framework finds its resources relative to the shared library itself
// (ORVO_DIR_RESOURCES), so there is nothing to point; the call stays so that
// start-up reads the same on every system.
void SetUpBundleOverrides();

// Whether this machine's graphics hardware can run the application; the
// session reports unsupported hardware and skips loading its session when
// not. Always true: scenes render in software wherever no usable GPU answers,
// so every machine counts as supported.
bool IsGraphicsHardwareSupported();

}  // namespace streamcore::platform_util

#endif  // STREAMCORE_PLATFORM_UTIL_H_
