// Copyright Orvo Studio authors.
#ifndef STREAMCORE_GENAPI_METRICS_EVENT_H_
#define STREAMCORE_GENAPI_METRICS_EVENT_H_

// One usage-metrics event as the maker's metrics ingest takes it: a plain
// copyable value (its JSON details are copied whole) that converts itself to
// and from the API's JSON.
//
// Guarantees: FromJson never fails on the content of an object: a missing
// key, or one that holds another JSON type, reads as absent (or empty, or
// 0), and keys this record does not know are ignored; only a value that is
// not an object yields no record. `details` of any JSON type, null included,
// is written back unchanged.
//
// Threading: a value; any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "base/values.h"

namespace streamcore::genapi {

struct MetricsEvent {
  MetricsEvent();
  MetricsEvent(const MetricsEvent& other);
  MetricsEvent& operator=(const MetricsEvent& other);
  MetricsEvent(MetricsEvent&&);
  MetricsEvent& operator=(MetricsEvent&&);
  ~MetricsEvent();

  // From a JSON object; nothing when `value` is not an object.
  static std::optional<MetricsEvent> FromJson(const base::Value& value);
  // An object with "event" and "timestamp" (as a floating-point number)
  // always, and each optional field when it is present.
  base::Value ToJson() const;

  friend bool operator==(const MetricsEvent&, const MetricsEvent&) = default;

  std::optional<std::string> user_id;
  std::optional<std::string> prefs_id;
  std::optional<std::string> session_id;
  std::string event;
  // Any JSON value, copied whole; a JSON null is a present value.
  std::optional<base::Value> details;
  // Milliseconds since the Unix epoch; 0 until the metrics worker stamps
  // the event. Read from any JSON number, truncated toward zero; a number
  // outside the 64-bit range reads as 0, as a missing one does.
  int64_t timestamp = 0;
};

}  // namespace streamcore::genapi

#endif  // STREAMCORE_GENAPI_METRICS_EVENT_H_
