// Copyright Orvo Studio authors.
#include "streamcore/initialize_skia.h"

namespace streamcore {

void InitializeSkia() {}

}  // namespace streamcore
