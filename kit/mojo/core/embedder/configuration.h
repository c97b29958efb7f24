// Copyright Orvo Studio authors.
#ifndef MOJO_CORE_EMBEDDER_CONFIGURATION_H_
#define MOJO_CORE_EMBEDDER_CONFIGURATION_H_

#include <cstddef>

namespace mojo::core {

// How the IPC core of a process is set up; handed to Init() once.
struct Configuration {
  // The broker hands out shared memory and introduces processes to each
  // other; the application's main process is it.
  bool is_broker_process = false;
  bool disable_ipcz = false;
  // Shared memory is allocated by this process itself, never asked of the
  // broker.
  bool force_direct_shared_memory_allocation = false;
  size_t max_mapped_buffers = 0;
  size_t max_message_num_bytes = 256 * 1024 * 1024;
  size_t max_shared_memory_num_bytes = 1024 * 1024 * 1024;
  bool disable_channel_upgrade = false;
};

}  // namespace mojo::core

#endif  // MOJO_CORE_EMBEDDER_CONFIGURATION_H_
