// Copyright Orvo Studio authors.
#include "streamcore/platform_util.h"

namespace streamcore::platform_util {

void SetUpBundleOverrides() {}

bool IsGraphicsHardwareSupported() {
  return true;
}

}  // namespace streamcore::platform_util
