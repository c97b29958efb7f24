// Copyright Orvo Studio authors.
#ifndef STREAMCORE_GENAPI_METRICS_EVENT_LIST_H_
#define STREAMCORE_GENAPI_METRICS_EVENT_LIST_H_

// One batch of usage-metrics events, the body of one "POST
// /v1/metrics/ingest": a plain copyable value that converts itself to and
// from the API's JSON.
//
// Guarantees: FromJson never fails on the content of an object: a missing
// key, or one that holds another JSON type, reads as absent (or empty), an
// element of "events" that is no event object is skipped, and keys this
// record does not know are ignored; only a value that is not an object
// yields no record. ToJson always writes "prefs_id", "session_id" and
// "events" (possibly an empty list).
//
// Threading: a value; any thread.

#include <optional>
#include <string>
#include <vector>

#include "base/values.h"
#include "streamcore/genapi/metrics_event.h"

namespace streamcore::genapi {

struct MetricsEventList {
  MetricsEventList();
  MetricsEventList(const MetricsEventList&);
  MetricsEventList& operator=(const MetricsEventList&);
  MetricsEventList(MetricsEventList&&);
  MetricsEventList& operator=(MetricsEventList&&);
  ~MetricsEventList();

  // From a JSON object; nothing when `value` is not an object.
  static std::optional<MetricsEventList> FromJson(const base::Value& value);
  base::Value ToJson() const;

  friend bool operator==(const MetricsEventList&, const MetricsEventList&) = default;

  std::optional<std::string> user_id;
  std::string prefs_id;
  std::string session_id;
  // In the order they are sent.
  std::vector<MetricsEvent> events;
};

}  // namespace streamcore::genapi

#endif  // STREAMCORE_GENAPI_METRICS_EVENT_LIST_H_
