// Copyright Orvo Studio authors.
#pragma once

// The catalogues of visual effects that the effect pickers offer: all
// effects, those for layers and those for composites (transitions and
// canvases), each as a map keyed by effect name.
//
// Least form: the catalogues are empty; the effect kinds join with the
// visual effects.
//
// Threading: main thread only.

#include <QtCore/QVariantMap>

namespace Orvo {

QVariantMap GetAvailableEffects();
QVariantMap GetAvailableLayerEffects();
QVariantMap GetAvailableCompositeEffects();

} // namespace Orvo
