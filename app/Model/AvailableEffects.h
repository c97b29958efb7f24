// Copyright Orvo Studio authors.
#pragma once

// The catalogues of visual effects that the effect pickers offer: all
// effects, those for layers and those for composites (transitions and
// canvases), each as a map keyed by effect name.
//
// The catalogues stay empty until effect kinds exist.
//
// Threading: main thread only.

#include <QtCore/QVariantMap>

namespace Orvo {

QVariantMap GetAvailableEffects();
QVariantMap GetAvailableLayerEffects();
QVariantMap GetAvailableCompositeEffects();

} // namespace Orvo
