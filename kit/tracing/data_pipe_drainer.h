// Copyright Orvo Studio authors.
#ifndef TRACING_DATA_PIPE_DRAINER_H_
#define TRACING_DATA_PIPE_DRAINER_H_

// Reads a DataPipe to its end on the sequence that made the drainer and
// hands each piece to its client: OnDataAvailable() for every piece, in
// order, then OnDataComplete() once when the producer closed.
// Threading: made, used and destroyed on one sequence; the client is called
// there and never after the drainer is destroyed.
// Ownership: borrows `client`, which must outlive the drainer.

#include <cstddef>

#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "tracing/data_pipe.h"
#include "tracing/data_pipe_consumer.h"

namespace tracing {

class DataPipeDrainer {
 public:
  class Client {
   public:
    virtual ~Client() = default;
    virtual void OnDataAvailable(const void* data, size_t num_bytes) = 0;
    virtual void OnDataComplete() = 0;
  };

  DataPipeDrainer(Client* client, DataPipeConsumer source);
  DataPipeDrainer(const DataPipeDrainer&) = delete;
  DataPipeDrainer& operator=(const DataPipeDrainer&) = delete;
  ~DataPipeDrainer();

 private:
  void OnReadable();

  Client* const client_;
  scoped_refptr<DataPipe> pipe_;
  bool complete_ = false;
  base::WeakPtrFactory<DataPipeDrainer> weak_factory_{this};
};

}  // namespace tracing

#endif  // TRACING_DATA_PIPE_DRAINER_H_
