// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TRACING_CONTROLLER_IMPL_H_
#define STREAMCORE_TRACING_CONTROLLER_IMPL_H_

// The TracingController of this process: runs one recording session at a
// time against the tracing service and streams the trace it reads back into
// the caller's endpoint, chunk by chunk (the whole trace never sits on the
// main thread).
//
// States: idle → starting (StartTracing) → tracing (the service reports it
// records; the start callback runs) → stopping (StopTracing: reading and
// disabling) → idle once both the data stream ended and the service said
// the buffers were read. A session that disconnects at any time ends the
// same way: the endpoint, if any, gets its end.
//
// Threading: main thread. Ownership: owned by the TraceManager; the live
// one is GetInstance() until it is destroyed. Makes and owns the file
// tracing provider while it lives.

#include <memory>
#include <optional>
#include <string>

#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/trace_event/trace_config.h"
#include "streamcore/tracing_controller.h"
#include "tracing/data_pipe_drainer.h"
#include "tracing/mojom/consumer_host.h"
#include "tracing/mojom/tracing_session_client.h"
#include "tracing/mojom/tracing_session_host.h"
#include "tracing/receiver.h"
#include "tracing/remote.h"

namespace streamcore {

class FileTracingProviderImpl;

class TracingControllerImpl : public TracingController,
                              public tracing::mojom::TracingSessionClient,
                              public tracing::DataPipeDrainer::Client {
 public:
  static TracingControllerImpl* GetInstance();

  TracingControllerImpl();
  TracingControllerImpl(const TracingControllerImpl&) = delete;
  TracingControllerImpl& operator=(const TracingControllerImpl&) = delete;
  ~TracingControllerImpl() override;

  // TracingController:
  bool GetCategories(GetCategoriesDoneCallback callback) override;
  bool StartTracing(const base::trace_event::TraceConfig& trace_config,
                    StartTracingDoneCallback callback) override;
  bool StopTracing(const scoped_refptr<TraceDataEndpoint>& endpoint) override;
  bool StopTracing(const scoped_refptr<TraceDataEndpoint>& endpoint,
                   const std::string& agent_label,
                   bool privacy_filtering_enabled) override;
  bool GetTraceBufferUsage(GetTraceBufferUsageCallback callback) override;
  bool IsTracing() override;

  // tracing::mojom::TracingSessionClient:
  void OnTracingEnabled() override;
  void OnTracingDisabled(bool tracing_succeeded) override;

  // tracing::DataPipeDrainer::Client:
  void OnDataAvailable(const void* data, size_t num_bytes) override;
  void OnDataComplete() override;

 private:
  void ConnectToServiceIfNeeded();
  void OnReadBuffersComplete();
  void CompleteFlush();

  std::unique_ptr<FileTracingProviderImpl> file_tracing_provider_;
  std::optional<base::trace_event::TraceConfig> trace_config_;
  tracing::Remote<tracing::mojom::ConsumerHost> consumer_host_;
  tracing::Remote<tracing::mojom::TracingSessionHost> tracing_session_host_;
  tracing::Receiver<tracing::mojom::TracingSessionClient> receiver_{this};
  StartTracingDoneCallback start_tracing_callback_;
  std::unique_ptr<tracing::DataPipeDrainer> drainer_;
  scoped_refptr<TraceDataEndpoint> trace_data_endpoint_;
  bool is_data_complete_ = false;
  bool read_buffers_complete_ = false;
  int metadata_generator_id_ = 0;
  int packet_generator_id_ = 0;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<TracingControllerImpl> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_TRACING_CONTROLLER_IMPL_H_
