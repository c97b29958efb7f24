// Copyright Orvo Studio authors.
#ifndef SG2_TEST_RECORDED_TRACE_H_
#define SG2_TEST_RECORDED_TRACE_H_

#include <optional>
#include <string>
#include <vector>

#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/trace_event/trace_config.h"
#include "base/trace_event/trace_log.h"
#include "base/values.h"

namespace sg2::test {

// Records the "renderer" category from construction to Stop() and answers
// the arguments of the events of one name and phase ("B" for the start of a
// slice, "i" for an instant).
class RecordedTrace {
 public:
  RecordedTrace() {
    base::trace_event::TraceLog::GetInstance()->SetEnabled(
        base::trace_event::TraceConfig("renderer", ""));
  }
  ~RecordedTrace() { base::trace_event::TraceLog::GetInstance()->SetDisabled(); }

  void Stop() {
    base::trace_event::TraceLog::GetInstance()->SetDisabled();
    std::string json = "[";
    base::trace_event::TraceLog::GetInstance()->Flush(base::BindRepeating(
        [](std::string* json, std::string fragment, bool) {
          if (fragment.empty())
            return;
          if (json->size() > 1)
            json->push_back(',');
          json->append(fragment);
        },
        &json));
    json += "]";
    std::optional<base::Value> parsed = base::JSONReader::Read(json);
    if (parsed && parsed->is_list())
      events_ = std::move(*parsed).TakeList();
  }

  std::vector<const base::Value::Dict*> Arguments(const std::string& name,
                                                  const std::string& phase) const {
    std::vector<const base::Value::Dict*> found;
    for (const base::Value& event : events_) {
      const std::string* event_name = event.GetDict().FindString("name");
      const std::string* event_phase = event.GetDict().FindString("ph");
      const base::Value::Dict* args = event.GetDict().FindDict("args");
      if (event_name && *event_name == name && event_phase && *event_phase == phase && args)
        found.push_back(args);
    }
    return found;
  }

 private:
  base::Value::List events_;
};

}  // namespace sg2::test

#endif  // SG2_TEST_RECORDED_TRACE_H_
