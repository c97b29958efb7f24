// Copyright Orvo Studio authors.
#pragma once

// The names of the kinds of visual effects: each kind has a number (stored
// nowhere; used by QML and the effect picker), a type name (written into
// stored effects as "type") and a display name (shown to the user).
//
// Threading: constant tables; any thread.

#include <optional>
#include <string_view>

#include "SkiaSG/effect_state.h"

namespace state {

// The enumeration `EffectType` itself is the scene graph's, shared with the
// effect records so that the two lists of kinds cannot drift apart.
inline constexpr int kEffectTypeCount = kEffectKindCount;

std::string_view GetEffectTypeName(EffectType type);
std::string_view GetEffectDisplayName(EffectType type);
// The kind whose type name is `name`; none (with the warning "Effect not
// found: " and the name) for a name of no kind.
std::optional<EffectType> EffectTypeFromName(std::string_view name);
// The kind numbered `value`, or none outside 0 to 29.
std::optional<EffectType> EffectTypeFromInt(int value);

} // namespace state
