// Copyright Orvo Studio authors.
#ifndef MOJO_CORE_EMBEDDER_EMBEDDER_H_
#define MOJO_CORE_EMBEDDER_EMBEDDER_H_

// Process-wide initialisation of the IPC core.
//
// Guarantees: after Init() the core is initialised for the rest of the
// process; a later Init() replaces the configuration (channels made before
// keep the limits they were made with).
// Threading: InitFeatures() and Init() on the main thread during start-up;
// the queries from any thread.

#include <optional>

#include "mojo/core/embedder/configuration.h"

namespace mojo::core {

// Reads the IPC core's feature switches; before Init().
void InitFeatures();

void Init(const Configuration& configuration);

// Whether Init() ran in this process.
bool IsInitialized();

// The configuration Init() was last given; nothing before Init().
std::optional<Configuration> GetConfiguration();

}  // namespace mojo::core

#endif  // MOJO_CORE_EMBEDDER_EMBEDDER_H_
