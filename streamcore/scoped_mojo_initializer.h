// Copyright Orvo Studio authors.
#ifndef STREAMCORE_SCOPED_MOJO_INITIALIZER_H_
#define STREAMCORE_SCOPED_MOJO_INITIALIZER_H_

// Initialises the IPC core of this process as the broker. Constructing one
// initialises the core; destroying it does nothing: the core stays
// initialised until the process ends, because channels made from it may still
// be in use by other threads.
//
// Threading: construct on the main thread during early start-up.

namespace streamcore {

class ScopedMojoInitializer {
 public:
  ScopedMojoInitializer();
  ScopedMojoInitializer(const ScopedMojoInitializer&) = delete;
  ScopedMojoInitializer& operator=(const ScopedMojoInitializer&) = delete;
  ~ScopedMojoInitializer();
};

}  // namespace streamcore

#endif  // STREAMCORE_SCOPED_MOJO_INITIALIZER_H_
