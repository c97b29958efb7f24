// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_STREAM_H_
#define CAMERA_EXTENSION_CMIO_STREAM_H_

// A stream of the device: a name, a stable id, a direction (a source sends
// samples to its clients; a sink takes samples from one producing client)
// and its owner's StreamSource. While the stream is added to a device, what
// the owner sends or asks goes to the device's StreamHost; while it is not,
// samples and notifications are dropped and consume requests fail with
// 'stop'.
//
// Threading: any thread (one lock, held while the host is called; see
// StreamHost). Ownership: ref-counted; holds its source weakly (a stream
// the platform still holds may outlive its owner).

#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "camera_extension/cmio/stream_host.h"
#include "camera_extension/cmio/stream_source.h"

namespace cmio {

enum class StreamDirection { kSource = 0, kSink = 1 };
enum class ClockType { kHostTime = 0 };

class Stream : public base::RefCountedThreadSafe<Stream> {
 public:
  Stream(std::string localized_name, std::string stream_id, StreamDirection direction,
         ClockType clock_type, std::weak_ptr<StreamSource> source);

  const std::string& localized_name() const { return localized_name_; }
  const std::string& stream_id() const { return stream_id_; }
  StreamDirection direction() const { return direction_; }
  // Null once the owner is gone.
  std::shared_ptr<StreamSource> source() const { return source_.lock(); }

  void SendSampleBuffer(scoped_refptr<SampleBuffer> sample, uint32_t discontinuity,
                        uint64_t host_time_ns);
  void NotifyPropertiesChanged(const StreamProperties& properties);
  void NotifyScheduledOutputChanged(uint64_t sequence_number, uint64_t host_time_ns);
  void ConsumeSampleBufferFromClient(scoped_refptr<Client> client, ConsumeCallback callback);

  // For Device: the host while added, null otherwise.
  void SetHost(StreamHost* host);

 private:
  friend class base::RefCountedThreadSafe<Stream>;
  ~Stream();

  const std::string localized_name_;
  const std::string stream_id_;
  const StreamDirection direction_;
  const std::weak_ptr<StreamSource> source_;
  base::Lock lock_;
  StreamHost* host_ = nullptr;  // Guarded by lock_. Not owned.
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_STREAM_H_
