// Copyright Orvo Studio authors.
#include "TextFieldSliderWidgetControl.h"

#include <cmath>

namespace Orvo {

double TextFieldSliderWidgetControl::logPositionToValue(double position)
{
    return std::copysign(std::pow(10.0, std::abs(position)) - 1.0, position);
}

double TextFieldSliderWidgetControl::logValueToPosition(double value)
{
    return std::copysign(std::log10(1.0 + std::abs(value)), value);
}

} // namespace Orvo
