// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TRACE_MANAGER_H_
#define STREAMCORE_TRACE_MANAGER_H_

// What the application uses to record a performance trace of itself to a
// file: set the path, begin with a state callback, end. The trace records
// every category enabled by default plus the detailed ones of audio, task
// scheduling, Skia, Web Audio nodes, media streams and video capture; it is
// written as JSON, mode 0600, when tracing ends. Nothing is written unless
// tracing was begun.
//
//   trace_manager->SetTracePath(path);
//   trace_manager->BeginTracing(base::BindRepeating(&OnTracingChanged));
//   ...
//   trace_manager->EndTracing();  // Logs "Finished writing trace file to <path>".
//
// Threading: main thread; the callback runs there, when the trace log
// starts and stops recording. Ownership: owned by the platform object; owns
// its TracingControllerImpl.

#include <memory>

#include "base/files/file_path.h"
#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/trace_event/trace_log.h"

namespace streamcore {

class TracingControllerImpl;

class TraceManager : public base::trace_event::TraceLog::AsyncEnabledStateObserver {
 public:
  // The categories BeginTracing() records.
  static const char kCategoryFilter[];

  TraceManager();
  TraceManager(const TraceManager&) = delete;
  TraceManager& operator=(const TraceManager&) = delete;
  ~TraceManager() override;

  void SetTracePath(const base::FilePath& path);
  // `callback` runs with true when recording starts and false when it stops.
  void BeginTracing(base::RepeatingCallback<void(bool)> callback);
  void EndTracing();
  bool IsTracing() const;

  // base::trace_event::TraceLog::AsyncEnabledStateObserver:
  void OnTraceLogEnabled() override;
  void OnTraceLogDisabled() override;

 private:
  base::FilePath trace_path_;
  std::unique_ptr<TracingControllerImpl> controller_;
  base::RepeatingCallback<void(bool)> callback_;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<TraceManager> weak_factory_{this};
};

// Initialises tracing for this process (the worker pool and the feature list
// exist); the platform object calls it once from InitTracing.
void InitializeTracing();

}  // namespace streamcore

#endif  // STREAMCORE_TRACE_MANAGER_H_
