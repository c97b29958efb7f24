// Copyright Orvo Studio authors.
#pragma once

// The kinds of visual effects: each has a number (stored nowhere; used by
// QML and the effect picker), a type name (written into stored effects as
// "type") and a display name (shown to the user).
//
// Threading: constant tables; any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace state {

enum class EffectType : int16_t {
    DropShadow = 0,
    DirectionalBlur,
    GaussianBlur,
    BrightnessContrast,
    ChromaKey,
    CompositeFade,
    CompositeMorph,
    Move,
    BlackAndWhite,
    Bulge,
    CCToner,
    CornerPin,
    Fill,
    FractalNoise,
    GlowStyles,
    Gradient,
    Invert,
    LinearWipe,
    RadialWipe,
    ShadowStyles,
    Sharpen,
    ShiftChannels,
    Threshold,
    Tint,
    Transform,
    Tritone,
    VenetianBlinds,
    HSV,
    Stinger,
    LUT,
};

inline constexpr int kEffectTypeCount = 30;

std::string_view GetEffectTypeName(EffectType type);
std::string_view GetEffectDisplayName(EffectType type);
// The kind whose type name is `name`; none (with the warning "Effect not
// found: " and the name) for a name of no kind.
std::optional<EffectType> EffectTypeFromName(std::string_view name);
// The kind numbered `value`, or none outside 0 to 29.
std::optional<EffectType> EffectTypeFromInt(int value);

} // namespace state
