// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_PROVIDER_H_
#define CAMERA_EXTENSION_CMIO_PROVIDER_H_

// The provider the platform serves: its source and its devices.
// Threading: any thread (one lock). Ownership: ref-counted; holds its
// devices; its source weakly.

#include <memory>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "base/types/expected.h"
#include "camera_extension/cmio/device.h"
#include "camera_extension/cmio/provider_source.h"

namespace cmio {

class Provider : public base::RefCountedThreadSafe<Provider> {
 public:
  explicit Provider(std::weak_ptr<ProviderSource> source);

  std::shared_ptr<ProviderSource> source() const { return source_.lock(); }
  // Fails with 'nope' for a device id already added.
  base::expected<void, Error> AddDevice(scoped_refptr<Device> device);
  std::vector<scoped_refptr<Device>> Devices() const;

 private:
  friend class base::RefCountedThreadSafe<Provider>;
  ~Provider();

  const std::weak_ptr<ProviderSource> source_;
  mutable base::Lock lock_;
  std::vector<scoped_refptr<Device>> devices_;  // Guarded by lock_.
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_PROVIDER_H_
