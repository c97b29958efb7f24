// Copyright Orvo Studio authors.
//
// What a trace-event call site costs, in ns per call:
//   DisabledTraceEvent0        a scoped slice whose category is off (the cost
//                              every instrumented call pays outside a recording)
//   DisabledTraceEvent1        the same with an argument that is not evaluated
//   EnabledTraceEvent0         a scoped slice while recording (begin and end)
//   EnabledTraceEvent1         the same with one integer argument
//   EnabledInstantFromThreads  instants from several threads at once (the
//                              buffer's lock shared)
// Recording runs in "record-continuously" mode so that a full buffer keeps
// costing what a filling one does.

#include <string>

#include <benchmark/benchmark.h>

#include "base/trace_event/trace_config.h"
#include "base/trace_event/trace_event.h"
#include "base/trace_event/trace_log.h"

namespace {

using base::trace_event::TraceConfig;
using base::trace_event::TraceLog;

int ExpensiveArgument(int i) {
  return static_cast<int>(std::to_string(i).size());
}

void StartRecording() {
  TraceLog::GetInstance()->SetEnabled(TraceConfig("bench", "record-continuously"));
}

void StopRecording() {
  TraceLog::GetInstance()->SetDisabled();
  TraceLog::GetInstance()->Flush(base::BindRepeating([](std::string, bool) {}));
}

void BM_DisabledTraceEvent0(benchmark::State& state) {
  TraceLog::GetInstance()->SetDisabled();
  for (auto _ : state) {
    TRACE_EVENT0("bench", "Slice");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisabledTraceEvent0);

void BM_DisabledTraceEvent1(benchmark::State& state) {
  TraceLog::GetInstance()->SetDisabled();
  int i = 0;
  for (auto _ : state) {
    TRACE_EVENT1("bench", "Slice", "size", ExpensiveArgument(++i));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisabledTraceEvent1);

void BM_EnabledTraceEvent0(benchmark::State& state) {
  StartRecording();
  for (auto _ : state) {
    TRACE_EVENT0("bench", "Slice");
  }
  StopRecording();
}
BENCHMARK(BM_EnabledTraceEvent0);

void BM_EnabledTraceEvent1(benchmark::State& state) {
  StartRecording();
  int i = 0;
  for (auto _ : state) {
    TRACE_EVENT1("bench", "Slice", "index", ++i);
  }
  StopRecording();
}
BENCHMARK(BM_EnabledTraceEvent1);

void BM_EnabledInstantFromThreads(benchmark::State& state) {
  if (state.thread_index() == 0)
    StartRecording();
  for (auto _ : state) {
    TRACE_EVENT_INSTANT0("bench", "Instant", TRACE_EVENT_SCOPE_THREAD);
  }
  if (state.thread_index() == 0)
    StopRecording();
}
BENCHMARK(BM_EnabledInstantFromThreads)->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
