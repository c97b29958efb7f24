// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_SERVICE_IDS_H_
#define STREAMCORE_CAPTURE_CAPTURE_SERVICE_IDS_H_

// A running device shared by consumers (a producer) and one consumer of it.
// Both start at 1 and are never reused within one service.

#include <cstdint>

#include "base/types/id_type.h"

namespace streamcore {

class VideoCaptureDevice;
class DesktopCaptureDevice;

using ProducerId = base::IdType<VideoCaptureDevice, int32_t, 0>;
using DesktopProducerId = base::IdType<DesktopCaptureDevice, int32_t, 0>;
struct ConsumerIdTag;
using ConsumerId = base::IdType<ConsumerIdTag, int32_t, 0>;

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_SERVICE_IDS_H_
