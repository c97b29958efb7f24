// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_CLIENT_H_
#define CAMERA_EXTENSION_CMIO_CLIENT_H_

// One connected client of the device (a process that opened it). Compared
// by identity: the same connection is the same client. Immutable and
// ref-counted; any thread.

#include <sys/types.h>

#include <cstdint>

#include "base/memory/ref_counted.h"

namespace cmio {

class Client : public base::RefCountedThreadSafe<Client> {
 public:
  Client(uint64_t client_id, pid_t pid) : client_id_(client_id), pid_(pid) {}
  uint64_t client_id() const { return client_id_; }
  pid_t pid() const { return pid_; }

 private:
  friend class base::RefCountedThreadSafe<Client>;
  ~Client() = default;

  const uint64_t client_id_;
  const pid_t pid_;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_CLIENT_H_
