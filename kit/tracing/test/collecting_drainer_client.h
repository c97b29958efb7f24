// Copyright Orvo Studio authors.
#ifndef TRACING_TEST_COLLECTING_DRAINER_CLIENT_H_
#define TRACING_TEST_COLLECTING_DRAINER_CLIENT_H_

// A drainer client for tests: keeps what it read and runs `quit` at the end.

#include <string>

#include "base/functional/callback.h"
#include "tracing/data_pipe_drainer.h"

namespace tracing::test {

class CollectingDrainerClient : public DataPipeDrainer::Client {
 public:
  void OnDataAvailable(const void* data, size_t num_bytes) override {
    text.append(static_cast<const char*>(data), num_bytes);
    ++pieces;
  }
  void OnDataComplete() override {
    ++completions;
    if (quit)
      std::move(quit).Run();
  }

  std::string text;
  int pieces = 0;
  int completions = 0;
  base::OnceClosure quit;
};

}  // namespace tracing::test

#endif  // TRACING_TEST_COLLECTING_DRAINER_CLIENT_H_
