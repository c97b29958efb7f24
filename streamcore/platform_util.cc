// Copyright Orvo Studio authors.
#include "streamcore/platform_util.h"

namespace streamcore::platform_util {

void SetUpBundleOverrides() {}

}  // namespace streamcore::platform_util
