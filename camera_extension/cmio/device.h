// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_DEVICE_H_
#define CAMERA_EXTENSION_CMIO_DEVICE_H_

// The published device: name, id, legacy id (the string clients search
// for), its source and its streams in the order they were added.
//
// Guarantees: a stream id is published at most once at a time (adding a
// second stream with a published id fails with 'nope'); removing a stream
// that is not published fails with 'nope'. The host hears of every added
// and removed stream.
// Threading: any thread (one lock; the host is told outside it).
// Ownership: ref-counted; holds its streams; the source weakly; borrows the
// host, which must outlive it or be cleared first. AddStream and
// RemoveStream are virtual so a test can make the device refuse them.

#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "base/types/expected.h"
#include "camera_extension/cmio/device_source.h"
#include "camera_extension/cmio/stream.h"
#include "camera_extension/cmio/stream_host.h"

namespace cmio {

class Device : public base::RefCountedThreadSafe<Device> {
 public:
  Device(std::string localized_name, std::string device_id, std::string legacy_device_id,
         std::weak_ptr<DeviceSource> source);

  const std::string& localized_name() const { return localized_name_; }
  const std::string& device_id() const { return device_id_; }
  const std::string& legacy_device_id() const { return legacy_device_id_; }
  std::shared_ptr<DeviceSource> source() const { return source_.lock(); }

  virtual base::expected<void, Error> AddStream(scoped_refptr<Stream> stream);
  virtual base::expected<void, Error> RemoveStream(Stream* stream);
  std::vector<scoped_refptr<Stream>> Streams() const;

  void SetHost(StreamHost* host);

 protected:
  friend class base::RefCountedThreadSafe<Device>;
  virtual ~Device();

 private:
  const std::string localized_name_;
  const std::string device_id_;
  const std::string legacy_device_id_;
  const std::weak_ptr<DeviceSource> source_;
  mutable base::Lock lock_;
  std::vector<scoped_refptr<Stream>> streams_;  // Guarded by lock_.
  StreamHost* host_ = nullptr;                  // Guarded by lock_. Not owned.
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_DEVICE_H_
