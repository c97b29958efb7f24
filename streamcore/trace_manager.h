// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TRACE_MANAGER_H_
#define STREAMCORE_TRACE_MANAGER_H_

// What the application uses to record performance traces to a file: set the
// path, begin with a state callback, end.
//
// The path and the callback are kept, but nothing is recorded yet:
// BeginTracing() answers false at once (tracing did not start) and
// IsTracing() stays false.
//
// Threading: main thread.

#include "base/files/file_path.h"
#include "base/functional/callback.h"

namespace streamcore {

class TraceManager {
 public:
  TraceManager();
  TraceManager(const TraceManager&) = delete;
  TraceManager& operator=(const TraceManager&) = delete;
  virtual ~TraceManager();

  void SetTracePath(const base::FilePath& path);
  // `callback` runs with true when tracing starts and false when it stops.
  void BeginTracing(base::RepeatingCallback<void(bool)> callback);
  void EndTracing();
  bool IsTracing() const;

 private:
  base::FilePath trace_path_;
  base::RepeatingCallback<void(bool)> callback_;
};

// Initialises tracing for this process (the worker pool and the feature list
// exist); the platform object calls it once from InitTracing.
void InitializeTracing();

}  // namespace streamcore

#endif  // STREAMCORE_TRACE_MANAGER_H_
