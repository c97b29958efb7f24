// Copyright Orvo Studio authors.
#ifndef TRACING_DATA_PIPE_CONSUMER_H_
#define TRACING_DATA_PIPE_CONSUMER_H_

// The reading end of a DataPipe, until a DataPipeDrainer takes it;
// destroying it unread tells the producer nobody reads. Move-only.

#include "tracing/closing_handle.h"
#include "tracing/data_pipe.h"

namespace tracing {

class DataPipeConsumer : public ClosingHandle<DataPipe, &DataPipe::CloseConsumer> {
 public:
  using ClosingHandle::ClosingHandle;
};

}  // namespace tracing

#endif  // TRACING_DATA_PIPE_CONSUMER_H_
