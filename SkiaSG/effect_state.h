// Copyright Orvo Studio authors.
#ifndef SKIASG_EFFECT_STATE_H_
#define SKIASG_EFFECT_STATE_H_

// The parameter records of the visual effects of layers and transitions, one
// plain value record per kind, and their union `state::EffectState`.
//
// The records are owned by the effects model of the application, which
// stores, edits and loads them; the Skia scene graph only reads them when it
// draws. They live here, below both, so that the scene graph does not depend
// on the application layer; the application includes this header and adds the
// stored form, the kind enumeration and the meta-type registrations.
//
// Every record begins with `enabled`. Defaults are the member initialisers.
// Fields marked "run-time" are set while a transition plays and are never
// stored. Equality and ordering are member-wise in declaration order with no
// tolerance: floats by IEEE comparison (a NaN never compares equal), strings
// by content, item pointers and the table pointer by address.
//
// Threading: plain values; copies may travel between threads, but the item
// pointers are only dereferenced on the thread that renders their scene.

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

class QObject;
class QQuickItem;

namespace oqk {
class LUT3D;
}  // namespace oqk

namespace state {

using Color = uint32_t;  // 0xAARRGGBB.

struct DropShadow {
  bool enabled = true;
  int32_t mode = 0;  // 1 draws an inner shadow; run-time, 0 after loading.
  Color color = 0xFF000000;
  float opacity = 50;  // Percent.
  float angle = 135;   // Degrees.
  float size = 0;
  float distance = 5;  // Pixels.
  auto operator<=>(const DropShadow&) const = default;
};

struct DirectionalBlur {
  bool enabled = true;
  float direction = 0;  // Degrees.
  float blurLength = 50;
  auto operator<=>(const DirectionalBlur&) const = default;
};

struct GaussianBlur {
  bool enabled = true;
  float blurriness = 20;
  int32_t dimensions = 1;  // 1 both directions, 2 horizontal, 3 vertical.
  int32_t repeatEdge = 0;
  bool showOriginalOnTop = false;
  auto operator<=>(const GaussianBlur&) const = default;
};

struct BrightnessContrast {
  bool enabled = true;
  float brightness = 0;
  float contrast = 0;
  auto operator<=>(const BrightnessContrast&) const = default;
};

struct ChromaKey {
  bool enabled = true;
  Color keyColor = 0x0000FF00;  // Green with alpha 0.
  float threshold = 0.3f;
  float feather = 0;
  float tolerance = 0;
  float edgeBlend = 0.05f;
  auto operator<=>(const ChromaKey&) const = default;
};

struct CompositeFade {
  bool enabled = true;
  QQuickItem* inputA = nullptr;  // Run-time: the outgoing picture.
  QQuickItem* inputB = nullptr;  // Run-time: the incoming picture.
  float factor = 0;              // Run-time: 0 shows A, 1 shows B.
  auto operator<=>(const CompositeFade&) const = default;
};

struct CompositeMorph {
  bool enabled = true;
  QQuickItem* inputA = nullptr;
  QQuickItem* inputB = nullptr;
  float factor = 0;
  float strength = 100;  // Pixels.
  auto operator<=>(const CompositeMorph&) const = default;
};

struct Stinger {
  bool enabled = true;
  QQuickItem* inputA = nullptr;
  QQuickItem* inputB = nullptr;
  float factor = 0;
  int32_t sourceKind = 0;  // 0 a media file, 1 a browser page.
  std::string source;
  float durationMs = 1000;
  float midPointMs = 500;
  int32_t frameCount = 0;
  bool hasAudio = false;
  bool audioEnabled = false;
  int32_t midPointFrame = 0;
  int32_t trackMatteMode = 0;  // 0 to 4.
  bool invertMatte = false;
  Color chromaKeyColor = 0x0000FF00;
  QQuickItem* inputStinger = nullptr;  // Run-time: the stinger's own item.
  bool operator==(const Stinger& other) const;
  std::partial_ordering operator<=>(const Stinger& other) const;
};

struct Move {
  bool enabled = true;
  QObject* inputA = nullptr;
  QObject* inputB = nullptr;
  float factor = 0;
  int32_t layerReorderingMode = 1;  // 0 none, 1 midpoint, 2 continuous.
  auto operator<=>(const Move&) const = default;
};

struct BlackAndWhite {
  bool enabled = true;
  float red = 50;
  float yellow = 50;
  float green = 50;
  float cyan = 50;
  float blue = 50;
  float magenta = 50;
  auto operator<=>(const BlackAndWhite&) const = default;
};

struct Bulge {
  static constexpr float kMinRadius = 0;
  static constexpr float kMaxRadius = 250;
  static constexpr float kMinHeight = -1;
  static constexpr float kMaxHeight = 1;
  bool enabled = true;
  float centerX = 0.5f;
  float centerY = 0.5f;
  float radiusX = 50;
  float radiusY = 50;
  float height = 0.5f;
  auto operator<=>(const Bulge&) const = default;
};

struct CCToner {
  bool enabled = true;
  float weight = 1;
  Color highlights = 0xFFFFFFFF;
  Color brights = 0xFFB6B6B6;
  Color midtones = 0xFF7B7B7B;
  Color darktones = 0xFF2E2E2E;
  Color shadows = 0xFF000000;
  auto operator<=>(const CCToner&) const = default;
};

struct CornerPin {
  bool enabled = true;
  float topLeftX = 0;
  float topLeftY = 0;
  float topRightX = 1;
  float topRightY = 0;
  float bottomLeftX = 0;
  float bottomLeftY = 1;
  float bottomRightX = 1;
  float bottomRightY = 1;
  auto operator<=>(const CornerPin&) const = default;
};

struct Fill {
  bool enabled = true;
  Color color = 0xFF00FF00;
  float opacity = 1;
  auto operator<=>(const Fill&) const = default;
};

struct FractalNoise {
  static constexpr float kMinComplexity = 1;
  static constexpr float kMaxComplexity = 10;
  static constexpr float kMinSubInfluence = 0;
  static constexpr float kMaxSubInfluence = 100;
  static constexpr float kMinRotation = 0;
  static constexpr float kMaxRotation = 360;
  static constexpr float kMinCycleRevolutions = 1;
  static constexpr float kMaxCycleRevolutions = 30;
  static constexpr float kMinSubScale = 25;
  static constexpr float kMaxSubScale = 100;
  static constexpr float kMinOffset = -1000;
  static constexpr float kMaxOffset = 1000;
  static constexpr float kMinScale = 20;
  static constexpr float kMaxScale = 600;
  bool enabled = true;
  int32_t noiseFilterType = 0;
  int32_t noiseFractalType = 0;
  float complexity = 5;
  bool useUniformScale = true;
  float scaleUniform = 100;
  float scaleX = 100;
  float scaleY = 100;
  float rotation = 0;
  float offsetX = 72;
  float offsetY = 72;
  float subInfluence = 70;
  float subScale = 56;
  float subRotation = 0;
  float subOffsetX = 0;
  float subOffsetY = 0;
  float evolutions = 0;
  bool cycleEvolution = false;
  float cycleRevolutions = 1;
  int32_t randomSeed = 0;
  bool operator==(const FractalNoise& other) const;
  std::partial_ordering operator<=>(const FractalNoise& other) const;
};

struct GlowStyles {
  bool enabled = true;
  int32_t edgeStyle = 0;  // 0 outer, 1 centre, 2 inner.
  Color color = 0xFFFFFFFF;
  float opacity = 1;
  float size = 50;
  float choke = 0.5f;
  auto operator<=>(const GlowStyles&) const = default;
};

struct Gradient {
  static constexpr float kMinPos = 0;
  static constexpr float kMaxPos = 1;
  bool enabled = true;
  int32_t gradientType = 0;  // 0 linear, 1 radial.
  float startX = 0;
  float startY = 0;
  float endX = 1;
  float endY = 0;
  Color startColor = 0xFF0366D6;
  Color endColor = 0xFF8E51ED;
  auto operator<=>(const Gradient&) const = default;
};

struct Invert {
  bool enabled = true;
  int32_t channel = 0;  // 0 to 12.
  auto operator<=>(const Invert&) const = default;
};

struct LinearWipe {
  bool enabled = true;
  float completion = 0;
  float angle = 0;
  float feather = 0;
  auto operator<=>(const LinearWipe&) const = default;
};

struct RadialWipe {
  bool enabled = true;
  float centerX = 0;
  float centerY = 0;
  float completion = 0;
  float angle = 0;
  int32_t wipeDirection = 0;  // 0 clockwise, 1 anticlockwise, 2 both.
  float feather = 0;
  auto operator<=>(const RadialWipe&) const = default;
};

struct ShadowStyles {
  bool enabled = true;
  bool innerShadow = false;
  Color color = 0xFF000000;
  float opacity = 1;  // A fraction, unlike DropShadow's percentage.
  float angle = 0;
  float size = 10;
  float distance = 10;
  auto operator<=>(const ShadowStyles&) const = default;
};

struct Sharpen {
  bool enabled = true;
  float amount = 10;
  auto operator<=>(const Sharpen&) const = default;
};

struct ShiftChannels {
  bool enabled = true;
  uint8_t fromRed = 1;
  uint8_t fromGreen = 2;
  uint8_t fromBlue = 3;
  int32_t fromAlpha = 0;
  auto operator<=>(const ShiftChannels&) const = default;
};

struct Threshold {
  bool enabled = true;
  float threshold = 0.5f;
  auto operator<=>(const Threshold&) const = default;
};

struct Tint {
  static constexpr float kMinAmount = 0;
  static constexpr float kMaxAmount = 1;
  bool enabled = true;
  Color blackTo = 0xFF000000;
  Color whiteTo = 0xFFFFFFFF;
  float amount = 1;
  auto operator<=>(const Tint&) const = default;
};

struct Transform {
  static constexpr float kMinScale = 0.01f;
  static constexpr float kMaxScale = 100;
  static constexpr float kMinOpacity = 0;
  static constexpr float kMaxOpacity = 1;
  bool enabled = true;
  bool useUniformScale = true;
  float scaleUniform = 1;
  float scaleX = 1;
  float scaleY = 1;
  float opacity = 1;
  auto operator<=>(const Transform&) const = default;
};

struct Tritone {
  bool enabled = true;
  Color lowColor = 0xFF000000;
  Color midColor = 0xFF888888;
  Color highColor = 0xFFFFFFFF;
  float weight = 1;
  auto operator<=>(const Tritone&) const = default;
};

struct VenetianBlinds {
  bool enabled = true;
  float completion = 0;
  float direction = 45;
  float width = 35;
  float feather = 0;
  auto operator<=>(const VenetianBlinds&) const = default;
};

struct HSV {
  static constexpr float kMinHueAdjust = 0;
  static constexpr float kMaxHueAdjust = 1;
  static constexpr float kMinSatAdjust = -1;
  static constexpr float kMaxSatAdjust = 1;
  static constexpr float kMinValAdjust = -1;
  static constexpr float kMaxValAdjust = 1;
  static constexpr float kMinSatAdjustColorize = 0;
  static constexpr float kMaxSatAdjustColorize = 1;
  bool enabled = true;
  bool colorize = false;
  float hueAdjust = 0;
  float satAdjust = 0;
  float valAdjust = 0;
  float hueAdjustColorize = 0;
  float satAdjustColorize = 1;
  float valAdjustColorize = 0;
  float hueAdjustR = 0, satAdjustR = 0, valAdjustR = 0;
  float hueAdjustY = 0, satAdjustY = 0, valAdjustY = 0;
  float hueAdjustG = 0, satAdjustG = 0, valAdjustG = 0;
  float hueAdjustC = 0, satAdjustC = 0, valAdjustC = 0;
  float hueAdjustB = 0, satAdjustB = 0, valAdjustB = 0;
  float hueAdjustM = 0, satAdjustM = 0, valAdjustM = 0;
  bool operator==(const HSV& other) const;
  std::partial_ordering operator<=>(const HSV& other) const;
};

struct LUT {
  bool enabled = true;
  std::string filePath;
  float intensity = 1;
  std::shared_ptr<const oqk::LUT3D> lut;  // Run-time; shared by copies.
  bool operator==(const LUT& other) const {
    return enabled == other.enabled && filePath == other.filePath && intensity == other.intensity &&
           lut == other.lut;
  }
};

// Every kind of effect, once, in the order of `EffectType`. The numbers are
// shown to QML and scripts and the application stores the kinds by name, so a
// new kind goes at the end and none is ever reordered or removed.
#define STATE_EFFECT_KINDS(X) \
  X(DropShadow)               \
  X(DirectionalBlur)          \
  X(GaussianBlur)             \
  X(BrightnessContrast)       \
  X(ChromaKey)                \
  X(CompositeFade)            \
  X(CompositeMorph)           \
  X(Move)                     \
  X(BlackAndWhite)            \
  X(Bulge)                    \
  X(CCToner)                  \
  X(CornerPin)                \
  X(Fill)                     \
  X(FractalNoise)             \
  X(GlowStyles)               \
  X(Gradient)                 \
  X(Invert)                   \
  X(LinearWipe)               \
  X(RadialWipe)               \
  X(ShadowStyles)             \
  X(Sharpen)                  \
  X(ShiftChannels)            \
  X(Threshold)                \
  X(Tint)                     \
  X(Transform)                \
  X(Tritone)                  \
  X(VenetianBlinds)           \
  X(HSV)                      \
  X(Stinger)                  \
  X(LUT)

// The kind of an effect; its value is the alternative index of its record in
// `EffectState`.
enum class EffectType : int16_t {
#define STATE_EFFECT_ENUMERATOR(Kind) Kind,
  STATE_EFFECT_KINDS(STATE_EFFECT_ENUMERATOR)
#undef STATE_EFFECT_ENUMERATOR
};

namespace internal {
// Drops the leading placeholder so the generated list needs no separator rule.
template <typename Placeholder, typename... Kinds>
using VariantOfKinds = std::variant<Kinds...>;
}  // namespace internal

#define STATE_EFFECT_ALTERNATIVE(Kind) , Kind
using EffectState = internal::VariantOfKinds<void STATE_EFFECT_KINDS(STATE_EFFECT_ALTERNATIVE)>;
#undef STATE_EFFECT_ALTERNATIVE

inline constexpr int kEffectKindCount = static_cast<int>(std::variant_size_v<EffectState>);

// The kind of the record `state` holds.
inline EffectType EffectTypeOf(const EffectState& state) {
  return static_cast<EffectType>(state.index());
}

}  // namespace state

#endif  // SKIASG_EFFECT_STATE_H_
