// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_STREAM_SOURCE_H_
#define CAMERA_EXTENSION_CMIO_STREAM_SOURCE_H_

// What a stream's owner implements: the platform (the service in front of
// the socket) calls these for the stream's clients, on its own thread.

#include <vector>

#include "base/types/expected.h"
#include "camera_extension/cmio/client.h"
#include "camera_extension/cmio/error.h"
#include "camera_extension/cmio/properties.h"
#include "camera_extension/cmio/stream_format.h"

namespace cmio {

class StreamSource {
 public:
  virtual ~StreamSource() = default;
  virtual std::vector<StreamFormat> Formats() = 0;
  virtual PropertySet AvailableProperties() = 0;
  virtual StreamProperties StreamPropertiesFor(const PropertySet& properties) = 0;
  virtual base::expected<void, Error> SetStreamProperties(const StreamProperties& properties) = 0;
  virtual bool AuthorizedToStartStream(Client* client) = 0;
  virtual base::expected<void, Error> StartStream() = 0;
  virtual base::expected<void, Error> StopStream() = 0;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_STREAM_SOURCE_H_
