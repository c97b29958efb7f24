// Copyright Orvo Studio authors.
#include "tracing/data_pipe_drainer.h"

#include <deque>
#include <string>

#include "base/check.h"
#include "base/functional/bind.h"

namespace tracing {

DataPipeDrainer::DataPipeDrainer(Client* client, DataPipeConsumer source)
    : client_(client), pipe_(source.Take()) {
  CHECK(client_);
  CHECK(pipe_) << "draining an empty pipe end";
  pipe_->WatchReadable(
      base::BindRepeating(&DataPipeDrainer::OnReadable, weak_factory_.GetWeakPtr()));
}

DataPipeDrainer::~DataPipeDrainer() {
  pipe_->CloseConsumer();
}

void DataPipeDrainer::OnReadable() {
  if (complete_)
    return;
  bool closed = false;
  std::deque<std::string> pieces = pipe_->Read(&closed);
  base::WeakPtr<DataPipeDrainer> alive = weak_factory_.GetWeakPtr();
  for (const std::string& piece : pieces) {
    client_->OnDataAvailable(piece.data(), piece.size());
    // The client may destroy the drainer from its callback.
    if (!alive)
      return;
  }
  if (closed) {
    complete_ = true;
    client_->OnDataComplete();
  }
}

}  // namespace tracing
