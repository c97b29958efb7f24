// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_VALUE_NODE_H_
#define KIT_CRASH_SRC_VALUE_NODE_H_

// The reference-counted node behind a non-null sentry_value_t: a bool, a
// 32-bit integer, a double, a string, a list or an object whose members keep
// the order in which their keys were first set.
// Guarantees: a node's children are released with it; the count is atomic,
// so references may be taken and dropped on any thread. Changing a node is
// not synchronised: a value is built by one thread before it is handed over.
// Ownership: each sentry_value_t holds one reference.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "sentry.h"

namespace crash {

class ValueNode {
 public:
  using List = std::vector<sentry_value_t>;
  using Object = std::vector<std::pair<std::string, sentry_value_t>>;
  using Data = std::variant<bool, int32_t, double, std::string, List, Object>;

  // A new node with one reference, as a value.
  static sentry_value_t New(Data data);
  // The node of `value`; null for the null value.
  static ValueNode* From(sentry_value_t value);

  static void AddRef(sentry_value_t value);
  static void Release(sentry_value_t value);

  sentry_value_type_t type() const;
  Data& data() { return data_; }
  const Data& data() const { return data_; }

  // Sets `key` (replacing an earlier value in place) and takes `value`'s
  // reference.
  void Set(std::string_view key, sentry_value_t value);
  // Borrowed; null when absent.
  sentry_value_t Get(std::string_view key) const;

  // Appends the JSON text of `value` to `out` (null as null; a double that is
  // not finite as null, which JSON cannot hold).
  static void AppendJson(sentry_value_t value, std::string* out);
  static void AppendJsonString(std::string_view text, std::string* out);

 private:
  explicit ValueNode(Data data);
  ~ValueNode();

  std::atomic<int> refs_{1};
  Data data_;
};

}  // namespace crash

#endif  // KIT_CRASH_SRC_VALUE_NODE_H_
