// Copyright Orvo Studio authors.
#ifndef TRACING_MOJOM_TRACING_SESSION_CLIENT_H_
#define TRACING_MOJOM_TRACING_SESSION_CLIENT_H_

// The consumer's side of a recording session.

namespace tracing::mojom {

class TracingSessionClient {
 public:
  virtual ~TracingSessionClient() = default;
  virtual void OnTracingEnabled() = 0;
  virtual void OnTracingDisabled(bool tracing_succeeded) = 0;
};

}  // namespace tracing::mojom

#endif  // TRACING_MOJOM_TRACING_SESSION_CLIENT_H_
