// Copyright Orvo Studio authors.
#include "SkiaSG/effect_state.h"

#include <tuple>

namespace state {

namespace {

// If a member is added to one of these records, add it here too: equality
// must see every member, or a change would not reach the renderer.
auto Tie(const Stinger& s) {
  return std::tie(s.enabled, s.inputA, s.inputB, s.factor, s.sourceKind, s.source, s.durationMs,
                  s.midPointMs, s.frameCount, s.hasAudio, s.audioEnabled, s.midPointFrame,
                  s.trackMatteMode, s.invertMatte, s.chromaKeyColor, s.inputStinger);
}

auto Tie(const FractalNoise& n) {
  return std::tie(n.enabled, n.noiseFilterType, n.noiseFractalType, n.complexity, n.useUniformScale,
                  n.scaleUniform, n.scaleX, n.scaleY, n.rotation, n.offsetX, n.offsetY,
                  n.subInfluence, n.subScale, n.subRotation, n.subOffsetX, n.subOffsetY,
                  n.evolutions, n.cycleEvolution, n.cycleRevolutions, n.randomSeed);
}

auto Tie(const HSV& h) {
  return std::tie(h.enabled, h.colorize, h.hueAdjust, h.satAdjust, h.valAdjust, h.hueAdjustColorize,
                  h.satAdjustColorize, h.valAdjustColorize, h.hueAdjustR, h.satAdjustR,
                  h.valAdjustR, h.hueAdjustY, h.satAdjustY, h.valAdjustY, h.hueAdjustG,
                  h.satAdjustG, h.valAdjustG, h.hueAdjustC, h.satAdjustC, h.valAdjustC,
                  h.hueAdjustB, h.satAdjustB, h.valAdjustB, h.hueAdjustM, h.satAdjustM,
                  h.valAdjustM);
}

}  // namespace

bool Stinger::operator==(const Stinger& other) const {
  return Tie(*this) == Tie(other);
}
std::partial_ordering Stinger::operator<=>(const Stinger& other) const {
  return Tie(*this) <=> Tie(other);
}

bool FractalNoise::operator==(const FractalNoise& other) const {
  return Tie(*this) == Tie(other);
}
std::partial_ordering FractalNoise::operator<=>(const FractalNoise& other) const {
  return Tie(*this) <=> Tie(other);
}

bool HSV::operator==(const HSV& other) const {
  return Tie(*this) == Tie(other);
}
std::partial_ordering HSV::operator<=>(const HSV& other) const {
  return Tie(*this) <=> Tie(other);
}

}  // namespace state
