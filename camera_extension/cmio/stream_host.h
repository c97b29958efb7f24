// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_STREAM_HOST_H_
#define CAMERA_EXTENSION_CMIO_STREAM_HOST_H_

// The platform's side of published streams: where samples sent on a stream
// go, where its notifications go and who answers a sink's consume requests.
// The service in front of the socket implements it (tests have their own).
//
// Threading: called on whatever thread the stream's owner uses, while the
// stream holds its lock: an implementation only records or posts and never
// calls back into a stream synchronously.

#include <cstdint>
#include <optional>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "camera_extension/cmio/client.h"
#include "camera_extension/cmio/error.h"
#include "camera_extension/cmio/properties.h"
#include "camera_extension/cmio/sample_buffer.h"

namespace cmio {

class Stream;

// The answer to one consume request: a sample (or none), its sequence
// number and discontinuity flags, whether more samples wait, or an error.
using ConsumeCallback = base::OnceCallback<void(scoped_refptr<SampleBuffer> sample,
                                                uint64_t sequence_number,
                                                uint32_t discontinuity,
                                                bool has_more_samples,
                                                std::optional<Error> error)>;

class StreamHost {
 public:
  virtual ~StreamHost() = default;
  virtual void OnStreamAdded(Stream* stream) = 0;
  virtual void OnStreamRemoved(Stream* stream) = 0;
  virtual void OnSampleBuffer(Stream* stream, scoped_refptr<SampleBuffer> sample,
                              uint32_t discontinuity, uint64_t host_time_ns) = 0;
  virtual void OnStreamPropertiesChanged(Stream* stream, const StreamProperties& properties) = 0;
  virtual void OnScheduledOutputChanged(Stream* stream, uint64_t sequence_number,
                                        uint64_t host_time_ns) = 0;
  // Answers exactly once, later, on the host's own thread, or never when
  // the client stops answering (the sink's watchdog covers that).
  virtual void ConsumeSampleBuffer(Stream* stream, scoped_refptr<Client> client,
                                   ConsumeCallback callback) = 0;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_STREAM_HOST_H_
