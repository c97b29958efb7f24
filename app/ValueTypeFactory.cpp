// Copyright Orvo Studio authors.
#include "ValueTypeFactory.h"

namespace Orvo {

ValueTypeFactory::ValueTypeFactory() = default;

ValueTypeFactory::~ValueTypeFactory() = default;

streamcore::Error ValueTypeFactory::error(const QString& message) const
{
    return ErrorForeignValueType(message).error();
}

CornerRadii ValueTypeFactory::radii(double radius) const { return CornerRadii(radius); }

streamcore::CaptureDeviceMetrics ValueTypeFactory::captureDeviceMetrics() const { return {}; }

CornerRadii ValueTypeFactory::radii(
    double topLeft, double topRight, double bottomLeft, double bottomRight) const
{
    return CornerRadii(topLeft, topRight, bottomLeft, bottomRight);
}

} // namespace Orvo
