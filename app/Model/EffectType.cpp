// Copyright Orvo Studio authors.
#include "Model/EffectType.h"

#include <array>

#include "base/logging.h"

namespace state {

namespace {

struct Names
{
    std::string_view type;
    std::string_view display;
};

// Indexed by EffectType. The type names are in every stored session: never
// change one.
constexpr std::array<Names, kEffectTypeCount> kNames { {
    { "DropShadow", "Drop Shadow" },
    { "DirectionalBlur", "Directional Blur" },
    { "GaussianBlur", "Gaussian Blur" },
    { "BrightnessContrast", "Brightness & Contrast" },
    { "ChromaKey", "Chroma Key" },
    { "Fade", "Fade" },
    { "Morph", "Morph" },
    { "Move", "Move" },
    { "BlackAndWhite", "Black and White" },
    { "Bulge", "Bulge" },
    { "CCToner", "CCToner" },
    { "CornerPin", "Corner Pin" },
    { "Fill", "Fill" },
    { "FractalNoise", "Fractal Noise" },
    { "GlowStyles", "Glow Styles" },
    { "Gradient", "Gradient" },
    { "Invert", "Invert Colors" },
    { "LinearWipe", "Linear Wipe" },
    { "RadialWipe", "Radial Wipe" },
    { "ShadowStyles", "Shadow Styles" },
    { "Sharpen", "Sharpen" },
    { "ShiftChannels", "Shift Channels" },
    { "Threshold", "Threshold" },
    { "Tint", "Tint" },
    { "Transform", "Transform" },
    { "Tritone", "Tritone" },
    { "VenetianBlinds", "Venetian Blinds" },
    { "HSV", "Hue/Saturation" },
    { "Stinger", "Stinger" },
    { "LUT", "LUT" },
} };

} // namespace

std::string_view GetEffectTypeName(EffectType type) { return kNames[static_cast<int>(type)].type; }

std::string_view GetEffectDisplayName(EffectType type)
{
    return kNames[static_cast<int>(type)].display;
}

std::optional<EffectType> EffectTypeFromName(std::string_view name)
{
    for (int i = 0; i < kEffectTypeCount; ++i) {
        if (kNames[i].type == name)
            return static_cast<EffectType>(i);
    }
    LOG(WARNING) << "Effect not found: " << name;
    return std::nullopt;
}

std::optional<EffectType> EffectTypeFromInt(int value)
{
    if (value < 0 || value >= kEffectTypeCount)
        return std::nullopt;
    return static_cast<EffectType>(value);
}

} // namespace state
