// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_TRACE_TEST_UTIL_H_
#define STREAMCORE_TEST_TRACE_TEST_UTIL_H_

// Reading traces back in tests: gzip streams, JSON traces, the events by
// name, and whether a trace holds a flow between two threads and complete
// async slices.

#include <zlib.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"
#include "base/values.h"

namespace streamcore::test {

inline std::optional<base::Value::Dict> ParseTrace(const std::string& json) {
  std::optional<base::Value::Dict> trace = base::JSONReader::ReadDict(json);
  if (!trace || !trace->FindList("traceEvents") || !trace->FindDict("metadata"))
    return std::nullopt;
  return trace;
}

inline std::optional<base::Value::Dict> ReadTraceFile(const base::FilePath& path) {
  std::string json;
  if (!base::ReadFileToString(path, &json))
    return std::nullopt;
  return ParseTrace(json);
}

inline std::vector<const base::Value::Dict*> FindTraceEvents(const base::Value::Dict& trace,
                                                             const std::string& name) {
  std::vector<const base::Value::Dict*> found;
  for (const base::Value& event : *trace.FindList("traceEvents")) {
    const std::string* event_name = event.GetDict().FindString("name");
    if (event_name && *event_name == name)
      found.push_back(&event.GetDict());
  }
  return found;
}

// Whether some flow leaves one thread and arrives on another.
inline bool HasFlowBetweenThreads(const base::Value::Dict& trace) {
  std::map<std::string, std::set<int>> out_threads;
  std::map<std::string, std::set<int>> in_threads;
  for (const base::Value& value : *trace.FindList("traceEvents")) {
    const base::Value::Dict& event = value.GetDict();
    const std::string* bind_id = event.FindString("bind_id");
    if (!bind_id)
      continue;
    const int tid = event.FindInt("tid").value_or(0);
    if (event.FindBool("flow_out").value_or(false))
      out_threads[*bind_id].insert(tid);
    if (event.FindBool("flow_in").value_or(false))
      in_threads[*bind_id].insert(tid);
  }
  for (const auto& [id, outs] : out_threads) {
    for (int in : in_threads[id]) {
      if (!outs.count(in))
        return true;
    }
  }
  return false;
}

// Whether the async slice `name` both begins and ends.
inline bool HasAsyncSlice(const base::Value::Dict& trace, const std::string& name) {
  bool began = false;
  bool ended = false;
  for (const base::Value::Dict* event : FindTraceEvents(trace, name)) {
    const std::string* phase = event->FindString("ph");
    began |= phase && *phase == "b";
    ended |= phase && *phase == "e";
  }
  return began && ended;
}

// Inflates a gzip stream; "(corrupt)" when it is not one, whole.
inline std::string Gunzip(const std::string& compressed) {
  z_stream stream = {};
  if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
    return "(corrupt)";
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  int result = Z_OK;
  while (result == Z_OK) {
    char buffer[4096];
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof(buffer);
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof(buffer) - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : "(corrupt)";
}

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_TRACE_TEST_UTIL_H_
