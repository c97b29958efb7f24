// Copyright Orvo Studio authors.
#include "streamcore/tracing_controller_impl.h"

#include <set>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/task/bind_post_task.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/file_tracing_provider_impl.h"
#include "streamcore/tracing_metadata.h"
#include "streamcore/tracing_service_controller.h"
#include "tracing/data_pipe.h"
#include "tracing/data_pipe_consumer.h"
#include "tracing/data_pipe_producer.h"
#include "tracing/session_config.h"
#include "tracing/trace_event_metadata_source.h"
#include "tracing/trace_startup.h"
#include "tracing/traced_process_impl.h"

namespace streamcore {

namespace {

TracingControllerImpl* g_tracing_controller = nullptr;

tracing::Remote<tracing::mojom::TracingService>* GetTracingServiceForConsumers() {
  return &GetTracingService();
}

}  // namespace

// static
TracingController* TracingController::GetInstance() {
  return TracingControllerImpl::GetInstance();
}

// static
TracingControllerImpl* TracingControllerImpl::GetInstance() {
  return g_tracing_controller;
}

TracingControllerImpl::TracingControllerImpl()
    : file_tracing_provider_(std::make_unique<FileTracingProviderImpl>()) {
  base::FileTracing::SetProvider(file_tracing_provider_.get());

  tracing::TracedProcessImpl::GetInstance()->SetTaskRunner(
      base::SequencedTaskRunner::GetCurrentDefault());
  auto* metadata_source = tracing::TraceEventMetadataSource::GetInstance();
  metadata_generator_id_ =
      metadata_source->AddGeneratorFunction(base::BindRepeating(&GenerateTracingMetadataDict));
  // The JSON trace carries its metadata in the dictionary: no extra events.
  packet_generator_id_ =
      metadata_source->AddPacketGeneratorFunction(base::BindRepeating([](base::Value::List*) {}));

  CHECK(!g_tracing_controller) << "one tracing controller at a time";
  g_tracing_controller = this;

  tracing::SetConsumerConnectionFactory(base::BindRepeating(&GetTracingServiceForConsumers),
                                        base::SequencedTaskRunner::GetCurrentDefault());
}

TracingControllerImpl::~TracingControllerImpl() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  g_tracing_controller = nullptr;
  auto* metadata_source = tracing::TraceEventMetadataSource::GetInstance();
  metadata_source->RemoveGenerator(metadata_generator_id_);
  metadata_source->RemoveGenerator(packet_generator_id_);
  base::FileTracing::SetProvider(nullptr);
}

bool TracingControllerImpl::GetCategories(GetCategoriesDoneCallback callback) {
  std::set<std::string> categories;
  tracing::TracedProcessImpl::GetInstance()->GetCategories(&categories);
  std::move(callback).Run(categories);
  return true;
}

bool TracingControllerImpl::StartTracing(const base::trace_event::TraceConfig& trace_config,
                                         StartTracingDoneCallback callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (IsTracing()) {
    // Only the processes taking part may change while recording.
    if (trace_config_->included_process_ids().empty() ||
        trace_config.included_process_ids().empty()) {
      return false;
    }
    base::trace_event::TraceConfig old_without_filter = *trace_config_;
    base::trace_event::TraceConfig new_without_filter = trace_config;
    old_without_filter.SetIncludedProcessIds({});
    new_without_filter.SetIncludedProcessIds({});
    if (old_without_filter.ToString() != new_without_filter.ToString())
      return false;
  }
  trace_config_ = trace_config;

  ConnectToServiceIfNeeded();
  // A session already recording is closed only once the new one is asked
  // for: the service then hands its recording over.
  tracing::PendingRemote<tracing::mojom::TracingSessionHost> previous_session =
      tracing_session_host_.Unbind();
  const tracing::SessionConfig session_config = tracing::GetDefaultSessionConfig(
      trace_config, /*privacy_filtering_enabled=*/false,
      tracing::SessionConfig::ClientPriority::kUserInitiated, /*json_agent_label_filter=*/"");
  consumer_host_.Call(&tracing::mojom::ConsumerHost::EnableTracing,
                      tracing_session_host_.BindNewPipeAndPassReceiver(),
                      receiver_.BindNewPipeAndPassRemote(), session_config);
  // A session that goes away ends like a finished one.
  receiver_.set_disconnect_handler(
      base::BindOnce(&TracingControllerImpl::CompleteFlush, weak_factory_.GetWeakPtr()));
  tracing_session_host_.set_disconnect_handler(
      base::BindOnce(&TracingControllerImpl::CompleteFlush, weak_factory_.GetWeakPtr()));

  start_tracing_callback_ = std::move(callback);
  return true;
}

void TracingControllerImpl::ConnectToServiceIfNeeded() {
  if (consumer_host_.is_bound())
    return;
  GetTracingService().Call(&tracing::mojom::TracingService::BindConsumerHost,
                           consumer_host_.BindNewPipeAndPassReceiver());
  consumer_host_.set_disconnect_handler(base::BindOnce(
      [](base::WeakPtr<TracingControllerImpl> controller) {
        if (controller)
          controller->consumer_host_.reset();
      },
      weak_factory_.GetWeakPtr()));
}

bool TracingControllerImpl::StopTracing(const scoped_refptr<TraceDataEndpoint>& endpoint) {
  return StopTracing(endpoint, "", false);
}

bool TracingControllerImpl::StopTracing(const scoped_refptr<TraceDataEndpoint>& endpoint,
                                        const std::string& /*agent_label*/,
                                        bool privacy_filtering_enabled) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!IsTracing() || drainer_ || trace_data_endpoint_ || !tracing_session_host_.is_bound())
    return false;
  // Filtered arguments are only ever written through privacy filtering.
  CHECK(!trace_config_->IsArgumentFilterEnabled() || privacy_filtering_enabled)
      << "argument filtering without privacy filtering";

  trace_data_endpoint_ = endpoint;
  is_data_complete_ = false;
  read_buffers_complete_ = false;

  tracing::DataPipeProducer producer;
  tracing::DataPipeConsumer consumer;
  if (!tracing::DataPipe::Create(tracing::DataPipe::kCapacity, &producer, &consumer)) {
    CompleteFlush();
    return true;
  }
  drainer_ = std::make_unique<tracing::DataPipeDrainer>(this, std::move(consumer));
  tracing_session_host_.Call(
      &tracing::mojom::TracingSessionHost::ReadBuffers, std::move(producer),
      base::BindPostTaskToCurrentDefault(base::BindOnce(
          &TracingControllerImpl::OnReadBuffersComplete, weak_factory_.GetWeakPtr())));
  tracing_session_host_.Call(&tracing::mojom::TracingSessionHost::DisableTracing);
  return true;
}

bool TracingControllerImpl::GetTraceBufferUsage(GetTraceBufferUsageCallback callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!tracing_session_host_.is_bound()) {
    std::move(callback).Run(0.0f, 0);
    return true;
  }
  tracing_session_host_.Call(
      &tracing::mojom::TracingSessionHost::RequestBufferUsage,
      base::BindPostTaskToCurrentDefault(base::BindOnce(
          [](GetTraceBufferUsageCallback callback, bool /*success*/, float percent_full,
             bool /*data_loss*/) { std::move(callback).Run(percent_full, 0); },
          std::move(callback))));
  return true;
}

bool TracingControllerImpl::IsTracing() {
  return trace_config_.has_value();
}

void TracingControllerImpl::OnTracingEnabled() {
  if (start_tracing_callback_)
    std::move(start_tracing_callback_).Run();
}

void TracingControllerImpl::OnTracingDisabled(bool /*tracing_succeeded*/) {}

void TracingControllerImpl::OnDataAvailable(const void* data, size_t num_bytes) {
  if (trace_data_endpoint_) {
    trace_data_endpoint_->ReceiveTraceChunk(
        std::make_unique<std::string>(static_cast<const char*>(data), num_bytes));
  }
}

void TracingControllerImpl::OnDataComplete() {
  is_data_complete_ = true;
  if (read_buffers_complete_)
    CompleteFlush();
}

void TracingControllerImpl::OnReadBuffersComplete() {
  read_buffers_complete_ = true;
  if (is_data_complete_)
    CompleteFlush();
}

void TracingControllerImpl::CompleteFlush() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (trace_data_endpoint_)
    trace_data_endpoint_->ReceivedTraceFinalContents();
  trace_data_endpoint_ = nullptr;
  trace_config_.reset();
  drainer_.reset();
  tracing_session_host_.reset();
  receiver_.reset();
}

}  // namespace streamcore
