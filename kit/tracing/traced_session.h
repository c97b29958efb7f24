// Copyright Orvo Studio authors.
#ifndef TRACING_TRACED_SESSION_H_
#define TRACING_TRACED_SESSION_H_

// One recording: starts the traced processes its configuration includes,
// stops them, and writes what they recorded, with the metadata, into the
// consumer's stream:
//   {"traceEvents":[<events of every process>,<generated events>],
//    "metadata":{<generated entries>}}
// Reading ends the recording first (a live trace log gives no consistent
// copy). Events handed over before a stream is given wait in memory.
//
// Threading: the service's sequence; the traced processes' answers are
// posted back to it. Ownership: owned by its ConsumerHost; borrows the
// service, which outlives it.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/process/process_handle.h"
#include "tracing/data_pipe_producer.h"
#include "tracing/mojom/tracing_session_client.h"
#include "tracing/mojom/tracing_session_host.h"
#include "tracing/receiver.h"
#include "tracing/remote.h"
#include "tracing/session_config.h"

namespace tracing {

class ConsumerHost;
class TracingService;

class TracedSession : public mojom::TracingSessionHost {
 public:
  TracedSession(TracingService* service,
                ConsumerHost* host,
                PendingReceiver<mojom::TracingSessionHost> session_host,
                PendingRemote<mojom::TracingSessionClient> session_client,
                const SessionConfig& config);
  TracedSession(const TracedSession&) = delete;
  TracedSession& operator=(const TracedSession&) = delete;
  ~TracedSession() override;

  void Start();
  base::WeakPtr<TracedSession> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }
  // Another consumer's session took over: stop, discard, tell the client it
  // failed.
  void Abandon();
  // The same consumer's next session, recording `next`, takes over: the
  // processes `next` leaves out stop (their events are dropped), the others
  // keep recording; this session then ends quietly.
  void HandOver(const base::trace_event::TraceConfig& next);
  // A traced process went away: it has nothing more to give.
  void OnClientGone(base::ProcessId pid);

  // mojom::TracingSessionHost:
  void ReadBuffers(DataPipeProducer stream, base::OnceClosure done) override;
  void DisableTracing() override;
  void RequestBufferUsage(
      base::OnceCallback<void(bool success, float percent_full, bool data_loss)> callback) override;

 private:
  enum class State { kStarting, kRecording, kStopping, kStopped };

  // Stops the processes `which` names, dropping what they recorded.
  void DropRecordings(const std::function<bool(base::ProcessId)>& which);
  void OnClientEnabled(base::ProcessId pid);
  void StopClients();
  void OnFragment(std::string fragment);
  void OnClientFlushed(base::ProcessId pid);
  void WriteEvents(const std::string& fragment);
  void MaybeFinish();

  TracingService* const service_;
  ConsumerHost* const host_;
  Receiver<mojom::TracingSessionHost> receiver_{this};
  Remote<mojom::TracingSessionClient> client_;
  const SessionConfig config_;
  State state_ = State::kStarting;
  bool succeeded_ = true;
  bool told_disabled_ = false;
  bool discard_ = false;  // Set when abandoned: what comes in is dropped.
  bool handed_over_ = false;
  std::set<base::ProcessId> waiting_for_;  // Processes still starting or flushing.
  std::vector<std::string> pending_fragments_;
  DataPipeProducer stream_;
  base::OnceClosure read_done_;
  bool wrote_event_ = false;
  base::WeakPtrFactory<TracedSession> weak_factory_{this};
};

}  // namespace tracing

#endif  // TRACING_TRACED_SESSION_H_
