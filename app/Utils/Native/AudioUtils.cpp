// Copyright Orvo Studio authors.
#include "AudioUtils.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

AudioUtils::AudioUtils(QObject* parent)
    : QObject(parent)
{
}

double AudioUtils::decibelsToGain(double db) const
{
    // Written so that NaN fails the comparison and gives silence.
    if (!(db > kFloorDb))
        return 0;
    return std::pow(10.0, 0.05 * db);
}

double AudioUtils::gainToDecibels(double input) const
{
    if (!(input > 0))
        return kFloorDb;
    return std::max(20.0 * std::log10(input), kFloorDb);
}

} // namespace Orvo
