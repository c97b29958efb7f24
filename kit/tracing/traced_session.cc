// Copyright Orvo Studio authors.
#include "tracing/traced_session.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/json/json_writer.h"
#include "base/task/bind_post_task.h"
#include "base/task/sequenced_task_runner.h"
#include "base/trace_event/trace_log.h"
#include "tracing/consumer_host.h"
#include "tracing/trace_event_metadata_source.h"
#include "tracing/tracing_service.h"

namespace tracing {

TracedSession::TracedSession(TracingService* service,
                             ConsumerHost* host,
                             PendingReceiver<mojom::TracingSessionHost> session_host,
                             PendingRemote<mojom::TracingSessionClient> session_client,
                             const SessionConfig& config)
    : service_(service), host_(host), config_(config) {
  receiver_.Bind(std::move(session_host));
  receiver_.set_disconnect_handler(base::BindOnce(&ConsumerHost::OnSessionDisconnected,
                                                  host_->GetWeakPtr(), weak_factory_.GetWeakPtr()));
  client_.Bind(std::move(session_client));
}

TracedSession::~TracedSession() {
  service_->OnSessionDestroyed(this);
  if (handed_over_ || (state_ != State::kStarting && state_ != State::kRecording))
    return;
  // Nobody will read what was recorded: stop and drop it.
  DropRecordings([this](base::ProcessId pid) {
    return config_.trace_config.IsProcessIncluded(pid);
  });
}

void TracedSession::HandOver(const base::trace_event::TraceConfig& next) {
  handed_over_ = true;
  if (state_ != State::kStarting && state_ != State::kRecording)
    return;
  DropRecordings([this, &next](base::ProcessId pid) {
    return config_.trace_config.IsProcessIncluded(pid) && !next.IsProcessIncluded(pid);
  });
}

void TracedSession::DropRecordings(const std::function<bool(base::ProcessId)>& which) {
  for (auto& [pid, process] : service_->clients()) {
    if (which(pid)) {
      process.Call(&mojom::TracedProcess::DisableTracingAndFlush,
                   base::RepeatingCallback<void(std::string)>(base::DoNothing()),
                   base::OnceClosure(base::DoNothing()));
    }
  }
}

void TracedSession::Start() {
  service_->SetActiveSession(this);
  for (auto& [pid, process] : service_->clients()) {
    if (!config_.trace_config.IsProcessIncluded(pid))
      continue;
    waiting_for_.insert(pid);
    process.Call(&mojom::TracedProcess::EnableTracing, config_.trace_config,
                 base::BindPostTaskToCurrentDefault(base::BindOnce(
                     &TracedSession::OnClientEnabled, weak_factory_.GetWeakPtr(), pid)));
  }
  if (waiting_for_.empty()) {
    state_ = State::kRecording;
    client_.Call(&mojom::TracingSessionClient::OnTracingEnabled);
  }
}

void TracedSession::OnClientEnabled(base::ProcessId pid) {
  if (state_ != State::kStarting)
    return;
  waiting_for_.erase(pid);
  if (waiting_for_.empty()) {
    state_ = State::kRecording;
    client_.Call(&mojom::TracingSessionClient::OnTracingEnabled);
  }
}

void TracedSession::Abandon() {
  succeeded_ = false;
  discard_ = true;
  pending_fragments_.clear();
  StopClients();
}

void TracedSession::OnClientGone(base::ProcessId pid) {
  if (!waiting_for_.erase(pid) || !waiting_for_.empty())
    return;
  if (state_ == State::kStarting) {
    state_ = State::kRecording;
    client_.Call(&mojom::TracingSessionClient::OnTracingEnabled);
  } else if (state_ == State::kStopping) {
    state_ = State::kStopped;
    MaybeFinish();
  }
}

void TracedSession::ReadBuffers(DataPipeProducer stream, base::OnceClosure done) {
  if (stream_.is_valid() || read_done_) {
    // One reader per session: a second read gets an empty stream.
    stream.reset();
    std::move(done).Run();
    return;
  }
  stream_ = std::move(stream);
  read_done_ = std::move(done);
  stream_.Write("{\"traceEvents\":[");
  for (const std::string& fragment : pending_fragments_)
    WriteEvents(fragment);
  pending_fragments_.clear();
  if (state_ == State::kStopped)
    MaybeFinish();
  else
    StopClients();
}

void TracedSession::DisableTracing() {
  StopClients();
}

void TracedSession::RequestBufferUsage(
    base::OnceCallback<void(bool success, float percent_full, bool data_loss)> callback) {
  auto* trace_log = base::trace_event::TraceLog::GetInstance();
  std::move(callback).Run(true, trace_log->GetBufferPercentFull(), trace_log->HasDataLoss());
}

void TracedSession::StopClients() {
  if (state_ == State::kStopping || state_ == State::kStopped)
    return;
  state_ = State::kStopping;
  waiting_for_.clear();
  for (auto& [pid, process] : service_->clients()) {
    if (!config_.trace_config.IsProcessIncluded(pid))
      continue;
    waiting_for_.insert(pid);
    process.Call(&mojom::TracedProcess::DisableTracingAndFlush,
                 base::BindPostTaskToCurrentDefault(base::BindRepeating(
                     &TracedSession::OnFragment, weak_factory_.GetWeakPtr())),
                 base::BindPostTaskToCurrentDefault(base::BindOnce(
                     &TracedSession::OnClientFlushed, weak_factory_.GetWeakPtr(), pid)));
  }
  if (waiting_for_.empty()) {
    state_ = State::kStopped;
    MaybeFinish();
  }
}

void TracedSession::OnFragment(std::string fragment) {
  if (discard_ || fragment.empty())
    return;
  if (stream_.is_valid())
    WriteEvents(fragment);
  else
    pending_fragments_.push_back(std::move(fragment));
}

void TracedSession::OnClientFlushed(base::ProcessId pid) {
  if (state_ != State::kStopping || !waiting_for_.erase(pid) || !waiting_for_.empty())
    return;
  state_ = State::kStopped;
  MaybeFinish();
}

void TracedSession::WriteEvents(const std::string& fragment) {
  if (wrote_event_)
    stream_.Write(",");
  stream_.Write(fragment);
  wrote_event_ = true;
}

void TracedSession::MaybeFinish() {
  if (state_ != State::kStopped)
    return;
  if (!told_disabled_) {
    told_disabled_ = true;
    client_.Call(&mojom::TracingSessionClient::OnTracingDisabled, succeeded_);
  }
  if (!stream_.is_valid())
    return;
  auto* metadata_source = TraceEventMetadataSource::GetInstance();
  for (const base::Value& event : metadata_source->GenerateEvents()) {
    std::string json;
    base::JSONWriter::Write(event, &json);
    WriteEvents(json);
  }
  std::string metadata;
  base::JSONWriter::Write(metadata_source->GenerateMetadata(), &metadata);
  stream_.Write("],\"metadata\":" + metadata + "}");
  stream_.reset();
  std::move(read_done_).Run();
}

}  // namespace tracing
