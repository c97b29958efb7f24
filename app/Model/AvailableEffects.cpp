// Copyright Orvo Studio authors.
#include "Model/AvailableEffects.h"

namespace Orvo {

QVariantMap GetAvailableEffects() { return {}; }

QVariantMap GetAvailableLayerEffects() { return {}; }

QVariantMap GetAvailableCompositeEffects() { return {}; }

} // namespace Orvo
