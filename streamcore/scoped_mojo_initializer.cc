// Copyright Orvo Studio authors.
#include "streamcore/scoped_mojo_initializer.h"

#include "mojo/core/embedder/configuration.h"
#include "mojo/core/embedder/embedder.h"

namespace streamcore {

ScopedMojoInitializer::ScopedMojoInitializer() {
  mojo::core::InitFeatures();
  mojo::core::Configuration config;
  config.is_broker_process = true;
  config.disable_ipcz = false;
  // This process makes its shared memory itself; nothing asks a broker.
  config.force_direct_shared_memory_allocation = true;
  config.max_mapped_buffers = 1000000;
  config.max_message_num_bytes = 128 * 1024 * 1024;
  config.max_shared_memory_num_bytes = 1024 * 1024 * 1024;
  config.disable_channel_upgrade = false;
  mojo::core::Init(config);
}

ScopedMojoInitializer::~ScopedMojoInitializer() = default;

}  // namespace streamcore
