// Copyright Orvo Studio authors.
#include "Backend/BackgroundEffectSettings.h"

#include <algorithm>

namespace Orvo {

namespace {

double ClampUnit(double value)
{
    if (value < 0)
        return 0;
    if (value > 1)
        return 1;
    return value; // NaN stays as it is, as any other value in range.
}

template <typename Enum> Enum EnumInRange(std::optional<int> stored)
{
    return stored && *stored >= 0 && *stored <= 2 ? static_cast<Enum>(*stored) : Enum {};
}

} // namespace

BackgroundEffectSettings::BackgroundEffectSettings() = default;

BackgroundEffectSettings::~BackgroundEffectSettings() = default;

// static
BackgroundEffectSettings::Values BackgroundEffectSettings::clamped(Values values)
{
    values.threshold = ClampUnit(values.threshold);
    values.feather = ClampUnit(values.feather);
    values.blurStrength = ClampUnit(values.blurStrength);
    return values;
}

void BackgroundEffectSettings::setValues(const Values& values)
{
    const Values next = clamped(values);
    if (next == m_values)
        return;
    m_values = next;
    emit changed();
}

template <typename T> void BackgroundEffectSettings::setOne(T Values::*field, T value)
{
    Values next = m_values;
    next.*field = value;
    setValues(next);
}

void BackgroundEffectSettings::setMode(Mode mode) { setOne(&Values::mode, mode); }

void BackgroundEffectSettings::setQuality(QualityTier quality)
{
    setOne(&Values::quality, quality);
}

void BackgroundEffectSettings::setRemoveChairs(bool removeChairs)
{
    setOne(&Values::removeChairs, removeChairs);
}

void BackgroundEffectSettings::setThreshold(double threshold)
{
    setOne(&Values::threshold, threshold);
}

void BackgroundEffectSettings::setFeather(double feather) { setOne(&Values::feather, feather); }

void BackgroundEffectSettings::setBlurStrength(double blurStrength)
{
    setOne(&Values::blurStrength, blurStrength);
}

void BackgroundEffectSettings::storeTo(base::Value::Dict& dict) const
{
    dict.Set("mode", static_cast<int>(m_values.mode));
    dict.Set("quality", static_cast<int>(m_values.quality));
    dict.Set("removeChairs", m_values.removeChairs);
    dict.Set("threshold", m_values.threshold);
    dict.Set("feather", m_values.feather);
    dict.Set("blurStrength", m_values.blurStrength);
}

void BackgroundEffectSettings::restoreFrom(const base::Value::Dict& dict)
{
    Values next;
    next.mode = EnumInRange<Mode>(dict.FindInt("mode"));
    next.quality = EnumInRange<QualityTier>(dict.FindInt("quality"));
    next.removeChairs = dict.FindBool("removeChairs").value_or(false);
    next.threshold = dict.FindDouble("threshold").value_or(0.0);
    next.feather = dict.FindDouble("feather").value_or(1.0);
    next.blurStrength = dict.FindDouble("blurStrength").value_or(0.5);
    setValues(next);
}

} // namespace Orvo
