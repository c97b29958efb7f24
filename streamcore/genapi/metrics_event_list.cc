// Copyright Orvo Studio authors.
#include "streamcore/genapi/metrics_event_list.h"

#include <utility>

namespace streamcore::genapi {

namespace {

constexpr char kUserId[] = "user_id";
constexpr char kPrefsId[] = "prefs_id";
constexpr char kSessionId[] = "session_id";
constexpr char kEvents[] = "events";

}  // namespace

MetricsEventList::MetricsEventList() = default;
MetricsEventList::MetricsEventList(const MetricsEventList&) = default;
MetricsEventList& MetricsEventList::operator=(const MetricsEventList&) = default;
MetricsEventList::MetricsEventList(MetricsEventList&&) = default;
MetricsEventList& MetricsEventList::operator=(MetricsEventList&&) = default;
MetricsEventList::~MetricsEventList() = default;

// static
std::optional<MetricsEventList> MetricsEventList::FromJson(const base::Value& value) {
  const base::Value::Dict* dict = value.GetIfDict();
  if (!dict)
    return std::nullopt;
  MetricsEventList list;
  if (const std::string* user_id = dict->FindString(kUserId))
    list.user_id = *user_id;
  if (const std::string* prefs_id = dict->FindString(kPrefsId))
    list.prefs_id = *prefs_id;
  if (const std::string* session_id = dict->FindString(kSessionId))
    list.session_id = *session_id;
  if (const base::Value::List* events = dict->FindList(kEvents)) {
    for (const base::Value& element : *events) {
      if (std::optional<MetricsEvent> event = MetricsEvent::FromJson(element))
        list.events.push_back(std::move(*event));
    }
  }
  return list;
}

base::Value MetricsEventList::ToJson() const {
  base::Value::Dict dict;
  if (user_id)
    dict.Set(kUserId, *user_id);
  dict.Set(kPrefsId, prefs_id);
  dict.Set(kSessionId, session_id);
  base::Value::List events_json;
  for (const MetricsEvent& event : events)
    events_json.Append(event.ToJson());
  dict.Set(kEvents, std::move(events_json));
  return base::Value(std::move(dict));
}

}  // namespace streamcore::genapi
