// Copyright Orvo Studio authors.
#include "CaptureDeviceMetrics.h"

#include <limits>

namespace Orvo {

// static
double CaptureDeviceMetrics::Seconds(base::TimeDelta duration)
{
    if (duration.is_max())
        return std::numeric_limits<double>::infinity();
    if (duration.is_min())
        return -std::numeric_limits<double>::infinity();
    return static_cast<double>(duration.InMicroseconds()) / 1000000;
}

// static
int CaptureDeviceMetrics::Count(uint64_t count)
{
    constexpr uint64_t kLargestInt = std::numeric_limits<int>::max();
    return count > kLargestInt ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

} // namespace Orvo
