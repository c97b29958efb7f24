// Copyright Orvo Studio authors.
#include "Model/EncodersControllerBase.h"

namespace Orvo {

EncoderId EncodersControllerBaseInterface::GetNextEncoderId()
{
    // Main thread only, so a plain counter.
    static EncoderId next = 0;
    return next++;
}

} // namespace Orvo
