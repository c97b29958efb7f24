// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_STREAM_FORMAT_H_
#define CAMERA_EXTENSION_CMIO_STREAM_FORMAT_H_

// One format a stream offers: its description and the range of frame
// durations it runs at. A plain value; any thread.

#include "base/memory/scoped_refptr.h"
#include "camera_extension/cmio/format_description.h"
#include "camera_extension/cmio/time.h"

namespace cmio {

struct StreamFormat {
  scoped_refptr<FormatDescription> description;
  Time max_frame_duration;
  Time min_frame_duration;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_STREAM_FORMAT_H_
