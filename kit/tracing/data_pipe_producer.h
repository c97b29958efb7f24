// Copyright Orvo Studio authors.
#ifndef TRACING_DATA_PIPE_PRODUCER_H_
#define TRACING_DATA_PIPE_PRODUCER_H_

// The writing end of a DataPipe; destroying it ends the stream.
// Move-only; used on one sequence at a time.

#include <string>
#include <utility>

#include "tracing/closing_handle.h"
#include "tracing/data_pipe.h"

namespace tracing {

class DataPipeProducer : public ClosingHandle<DataPipe, &DataPipe::CloseProducer> {
 public:
  using ClosingHandle::ClosingHandle;

  // False when the reading end is gone.
  bool Write(std::string bytes) { return is_valid() && get()->Write(std::move(bytes)); }
};

}  // namespace tracing

#endif  // TRACING_DATA_PIPE_PRODUCER_H_
