// Copyright Orvo Studio authors.
#include "value_node.h"

#include <cmath>
#include <cstdio>

namespace crash {

// static
sentry_value_t ValueNode::New(Data data) {
  auto* node = new ValueNode(std::move(data));
  return sentry_value_t{reinterpret_cast<uint64_t>(node)};
}

// static
ValueNode* ValueNode::From(sentry_value_t value) {
  return reinterpret_cast<ValueNode*>(value._bits);
}

// static
void ValueNode::AddRef(sentry_value_t value) {
  if (ValueNode* node = From(value))
    node->refs_.fetch_add(1, std::memory_order_relaxed);
}

// static
void ValueNode::Release(sentry_value_t value) {
  ValueNode* node = From(value);
  if (node && node->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete node;
}

ValueNode::ValueNode(Data data) : data_(std::move(data)) {}

ValueNode::~ValueNode() {
  if (auto* list = std::get_if<List>(&data_)) {
    for (sentry_value_t item : *list)
      Release(item);
  } else if (auto* object = std::get_if<Object>(&data_)) {
    for (auto& [key, member] : *object)
      Release(member);
  }
}

sentry_value_type_t ValueNode::type() const {
  // In the order of Data's alternatives.
  static constexpr sentry_value_type_t kTypes[] = {
      SENTRY_VALUE_TYPE_BOOL,   SENTRY_VALUE_TYPE_INT32, SENTRY_VALUE_TYPE_DOUBLE,
      SENTRY_VALUE_TYPE_STRING, SENTRY_VALUE_TYPE_LIST,  SENTRY_VALUE_TYPE_OBJECT,
  };
  return kTypes[data_.index()];
}

void ValueNode::Set(std::string_view key, sentry_value_t value) {
  Object& object = std::get<Object>(data_);
  for (auto& [member_key, member] : object) {
    if (member_key == key) {
      Release(member);
      member = value;
      return;
    }
  }
  object.emplace_back(std::string(key), value);
}

sentry_value_t ValueNode::Get(std::string_view key) const {
  for (const auto& [member_key, member] : std::get<Object>(data_)) {
    if (member_key == key)
      return member;
  }
  return sentry_value_t{0};
}

// static
void ValueNode::AppendJsonString(std::string_view text, std::string* out) {
  out->push_back('"');
  for (char c : text) {
    switch (c) {
      case '"': out->append("\\\""); break;
      case '\\': out->append("\\\\"); break;
      case '\n': out->append("\\n"); break;
      case '\r': out->append("\\r"); break;
      case '\t': out->append("\\t"); break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
          out->append(escaped);
        } else {
          out->push_back(c);
        }
    }
  }
  out->push_back('"');
}

// static
void ValueNode::AppendJson(sentry_value_t value, std::string* out) {
  const ValueNode* node = From(value);
  if (!node) {
    out->append("null");
    return;
  }
  const Data& data = node->data_;
  if (const bool* b = std::get_if<bool>(&data)) {
    out->append(*b ? "true" : "false");
  } else if (const int32_t* i = std::get_if<int32_t>(&data)) {
    out->append(std::to_string(*i));
  } else if (const double* d = std::get_if<double>(&data)) {
    if (!std::isfinite(*d)) {
      out->append("null");
      return;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", *d);
    out->append(text);
  } else if (const std::string* s = std::get_if<std::string>(&data)) {
    AppendJsonString(*s, out);
  } else if (const List* list = std::get_if<List>(&data)) {
    out->push_back('[');
    for (size_t index = 0; index < list->size(); ++index) {
      if (index)
        out->push_back(',');
      AppendJson((*list)[index], out);
    }
    out->push_back(']');
  } else {
    const Object& object = std::get<Object>(data);
    out->push_back('{');
    for (size_t index = 0; index < object.size(); ++index) {
      if (index)
        out->push_back(',');
      AppendJsonString(object[index].first, out);
      out->push_back(':');
      AppendJson(object[index].second, out);
    }
    out->push_back('}');
  }
}

}  // namespace crash
