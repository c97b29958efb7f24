// Copyright Orvo Studio authors.
#include "streamcore/genapi/metrics_event.h"

#include <cmath>
#include <utility>

namespace streamcore::genapi {

namespace {

constexpr char kUserId[] = "user_id";
constexpr char kPrefsId[] = "prefs_id";
constexpr char kSessionId[] = "session_id";
constexpr char kEvent[] = "event";
constexpr char kDetails[] = "details";
constexpr char kTimestamp[] = "timestamp";

std::optional<std::string> FindOptionalString(const base::Value::Dict& dict, const char* key) {
  const std::string* value = dict.FindString(key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// Truncates toward zero. A number the 64-bit field cannot hold reads as
// "not stamped": converting it would be undefined, and a saturated time
// (hundreds of millions of years away) would only mislead the ingest.
int64_t TimestampFromNumber(double number) {
  constexpr double kTwoToThe63 = 0x1p63;
  const double truncated = std::trunc(number);
  if (!(truncated >= -kTwoToThe63 && truncated < kTwoToThe63))
    return 0;
  return static_cast<int64_t>(truncated);
}

}  // namespace

MetricsEvent::MetricsEvent() = default;

MetricsEvent::MetricsEvent(const MetricsEvent& other)
    : user_id(other.user_id),
      prefs_id(other.prefs_id),
      session_id(other.session_id),
      event(other.event),
      details(other.details ? std::optional<base::Value>(other.details->Clone()) : std::nullopt),
      timestamp(other.timestamp) {}

MetricsEvent& MetricsEvent::operator=(const MetricsEvent& other) {
  if (this != &other)
    *this = MetricsEvent(other);
  return *this;
}

MetricsEvent::MetricsEvent(MetricsEvent&&) = default;
MetricsEvent& MetricsEvent::operator=(MetricsEvent&&) = default;
MetricsEvent::~MetricsEvent() = default;

// static
std::optional<MetricsEvent> MetricsEvent::FromJson(const base::Value& value) {
  const base::Value::Dict* dict = value.GetIfDict();
  if (!dict)
    return std::nullopt;
  MetricsEvent event;
  event.user_id = FindOptionalString(*dict, kUserId);
  event.prefs_id = FindOptionalString(*dict, kPrefsId);
  event.session_id = FindOptionalString(*dict, kSessionId);
  if (const std::string* name = dict->FindString(kEvent))
    event.event = *name;
  if (const base::Value* details = dict->Find(kDetails))
    event.details = details->Clone();
  // FindDouble answers integers too.
  if (std::optional<double> timestamp = dict->FindDouble(kTimestamp))
    event.timestamp = TimestampFromNumber(*timestamp);
  return event;
}

base::Value MetricsEvent::ToJson() const {
  base::Value::Dict dict;
  if (user_id)
    dict.Set(kUserId, *user_id);
  if (prefs_id)
    dict.Set(kPrefsId, *prefs_id);
  if (session_id)
    dict.Set(kSessionId, *session_id);
  dict.Set(kEvent, event);
  if (details)
    dict.Set(kDetails, details->Clone());
  dict.Set(kTimestamp, static_cast<double>(timestamp));
  return base::Value(std::move(dict));
}

}  // namespace streamcore::genapi
