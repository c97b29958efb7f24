// Copyright Orvo Studio authors.
// The C interface: values, events, options and the forwarding to the client.

#include "sentry.h"

#include <execinfo.h>

#include <cstring>
#include <string>

#include "client.h"
#include "options.h"
#include "uuid.h"
#include "value_node.h"

using crash::ValueNode;

namespace {

constexpr int kMaxStackFrames = 128;

const char* LevelName(sentry_level_t level) {
  switch (level) {
    case SENTRY_LEVEL_DEBUG: return "debug";
    case SENTRY_LEVEL_INFO: return "info";
    case SENTRY_LEVEL_WARNING: return "warning";
    case SENTRY_LEVEL_ERROR: return "error";
    case SENTRY_LEVEL_FATAL: return "fatal";
  }
  return "info";
}

std::string Text(const char* text) {
  return text ? std::string(text) : std::string();
}

sentry_value_t AddressText(void* address) {
  char text[24];
  snprintf(text, sizeof(text), "0x%llx",
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
  return sentry_value_new_string(text);
}

}  // namespace

extern "C" {

sentry_value_t sentry_value_new_null(void) {
  return sentry_value_t{0};
}

sentry_value_t sentry_value_new_bool(int value) {
  return ValueNode::New(value != 0);
}

sentry_value_t sentry_value_new_int32(int32_t value) {
  return ValueNode::New(value);
}

sentry_value_t sentry_value_new_double(double value) {
  return ValueNode::New(value);
}

sentry_value_t sentry_value_new_string(const char* value) {
  return ValueNode::New(Text(value));
}

sentry_value_t sentry_value_new_string_n(const char* value, size_t value_len) {
  return ValueNode::New(value ? std::string(value, value_len) : std::string());
}

sentry_value_t sentry_value_new_list(void) {
  return ValueNode::New(ValueNode::List());
}

sentry_value_t sentry_value_new_object(void) {
  return ValueNode::New(ValueNode::Object());
}

void sentry_value_incref(sentry_value_t value) {
  ValueNode::AddRef(value);
}

void sentry_value_decref(sentry_value_t value) {
  ValueNode::Release(value);
}

int sentry_value_set_by_key(sentry_value_t object, const char* key, sentry_value_t value) {
  if (!key || sentry_value_get_type(object) != SENTRY_VALUE_TYPE_OBJECT) {
    ValueNode::Release(value);
    return 1;
  }
  ValueNode::From(object)->Set(key, value);
  return 0;
}

int sentry_value_append(sentry_value_t list, sentry_value_t value) {
  if (sentry_value_get_type(list) != SENTRY_VALUE_TYPE_LIST) {
    ValueNode::Release(value);
    return 1;
  }
  std::get<ValueNode::List>(ValueNode::From(list)->data()).push_back(value);
  return 0;
}

sentry_value_type_t sentry_value_get_type(sentry_value_t value) {
  const ValueNode* node = ValueNode::From(value);
  return node ? node->type() : SENTRY_VALUE_TYPE_NULL;
}

int sentry_value_is_null(sentry_value_t value) {
  return value._bits == 0;
}

sentry_value_t sentry_value_get_by_key(sentry_value_t object, const char* key) {
  if (!key || sentry_value_get_type(object) != SENTRY_VALUE_TYPE_OBJECT)
    return sentry_value_t{0};
  return ValueNode::From(object)->Get(key);
}

sentry_value_t sentry_value_get_by_index(sentry_value_t list, size_t index) {
  if (sentry_value_get_type(list) != SENTRY_VALUE_TYPE_LIST)
    return sentry_value_t{0};
  const auto& items = std::get<ValueNode::List>(ValueNode::From(list)->data());
  return index < items.size() ? items[index] : sentry_value_t{0};
}

size_t sentry_value_get_length(sentry_value_t value) {
  switch (sentry_value_get_type(value)) {
    case SENTRY_VALUE_TYPE_LIST:
      return std::get<ValueNode::List>(ValueNode::From(value)->data()).size();
    case SENTRY_VALUE_TYPE_OBJECT:
      return std::get<ValueNode::Object>(ValueNode::From(value)->data()).size();
    case SENTRY_VALUE_TYPE_STRING:
      return std::get<std::string>(ValueNode::From(value)->data()).size();
    default:
      return 0;
  }
}

const char* sentry_value_as_string(sentry_value_t value) {
  if (sentry_value_get_type(value) != SENTRY_VALUE_TYPE_STRING)
    return "";
  return std::get<std::string>(ValueNode::From(value)->data()).c_str();
}

int32_t sentry_value_as_int32(sentry_value_t value) {
  if (sentry_value_get_type(value) != SENTRY_VALUE_TYPE_INT32)
    return 0;
  return std::get<int32_t>(ValueNode::From(value)->data());
}

double sentry_value_as_double(sentry_value_t value) {
  switch (sentry_value_get_type(value)) {
    case SENTRY_VALUE_TYPE_DOUBLE:
      return std::get<double>(ValueNode::From(value)->data());
    case SENTRY_VALUE_TYPE_INT32:
      return std::get<int32_t>(ValueNode::From(value)->data());
    default:
      return 0;
  }
}

int sentry_value_is_true(sentry_value_t value) {
  switch (sentry_value_get_type(value)) {
    case SENTRY_VALUE_TYPE_BOOL:
      return std::get<bool>(ValueNode::From(value)->data());
    case SENTRY_VALUE_TYPE_NULL:
      return 0;
    default:
      return sentry_value_get_length(value) != 0 || sentry_value_as_double(value) != 0;
  }
}

sentry_value_t sentry_value_new_event(void) {
  sentry_value_t event = sentry_value_new_object();
  const std::string id = crash::UuidToString(crash::NewUuid());
  sentry_value_set_by_key(event, "event_id", sentry_value_new_string(id.c_str()));
  return event;
}

sentry_value_t sentry_value_new_message_event(sentry_level_t level,
                                              const char* logger,
                                              const char* text) {
  sentry_value_t event = sentry_value_new_event();
  sentry_value_set_by_key(event, "level", sentry_value_new_string(LevelName(level)));
  if (logger)
    sentry_value_set_by_key(event, "logger", sentry_value_new_string(logger));
  if (text) {
    sentry_value_t message = sentry_value_new_object();
    sentry_value_set_by_key(message, "formatted", sentry_value_new_string(text));
    sentry_value_set_by_key(event, "message", message);
  }
  return event;
}

void sentry_event_value_add_stacktrace(sentry_value_t event, void** ips, size_t len) {
  void* own[kMaxStackFrames];
  if (!ips) {
    len = static_cast<size_t>(backtrace(own, kMaxStackFrames));
    ips = own;
  }
  // Frames are listed outermost first, the innermost (the caller) last.
  sentry_value_t frames = sentry_value_new_list();
  for (size_t index = len; index > 0; --index) {
    sentry_value_t frame = sentry_value_new_object();
    sentry_value_set_by_key(frame, "instruction_addr", AddressText(ips[index - 1]));
    sentry_value_append(frames, frame);
  }
  sentry_value_t stacktrace = sentry_value_new_object();
  sentry_value_set_by_key(stacktrace, "frames", frames);
  sentry_value_t thread = sentry_value_new_object();
  sentry_value_set_by_key(thread, "stacktrace", stacktrace);
  sentry_value_set_by_key(thread, "current", sentry_value_new_bool(1));
  sentry_value_t values = sentry_value_new_list();
  sentry_value_append(values, thread);
  sentry_value_t threads = sentry_value_new_object();
  sentry_value_set_by_key(threads, "values", values);
  sentry_value_set_by_key(event, "threads", threads);
}

sentry_value_t sentry_value_new_user_feedback(const sentry_uuid_t* uuid,
                                              const char* name,
                                              const char* email,
                                              const char* comments) {
  sentry_value_t feedback = sentry_value_new_object();
  const std::string id = crash::UuidToString(uuid ? *uuid : sentry_uuid_nil());
  sentry_value_set_by_key(feedback, "event_id", sentry_value_new_string(id.c_str()));
  sentry_value_set_by_key(feedback, "name", sentry_value_new_string(name));
  sentry_value_set_by_key(feedback, "email", sentry_value_new_string(email));
  sentry_value_set_by_key(feedback, "comments", sentry_value_new_string(comments));
  return feedback;
}

sentry_uuid_t sentry_uuid_new_v4(void) {
  return crash::NewUuid();
}

sentry_uuid_t sentry_uuid_nil(void) {
  sentry_uuid_t uuid;
  memset(uuid.bytes, 0, sizeof(uuid.bytes));
  return uuid;
}

int sentry_uuid_is_nil(const sentry_uuid_t* uuid) {
  for (char byte : uuid->bytes) {
    if (byte)
      return 0;
  }
  return 1;
}

void sentry_uuid_as_string(const sentry_uuid_t* uuid, char str[37]) {
  const std::string text = crash::UuidToString(*uuid);
  memcpy(str, text.c_str(), 37);
}

sentry_options_t* sentry_options_new(void) {
  return new sentry_options_s();
}

void sentry_options_free(sentry_options_t* options) {
  delete options;
}

void sentry_options_set_dsn(sentry_options_t* options, const char* dsn) {
  options->dsn = Text(dsn);
}

void sentry_options_set_logger(sentry_options_t* options,
                               sentry_logger_function_t func,
                               void* userdata) {
  options->logger = func;
  options->logger_data = userdata;
}

void sentry_options_set_handler_path(sentry_options_t* options, const char* path) {
  options->handler_path = Text(path);
}

void sentry_options_set_database_path(sentry_options_t* options, const char* path) {
  options->database_path = Text(path);
}

void sentry_options_add_attachment(sentry_options_t* options, const char* path) {
  if (path && *path)
    options->attachments.emplace_back(path);
}

void sentry_options_set_release(sentry_options_t* options, const char* release) {
  options->release = Text(release);
}

void sentry_options_set_environment(sentry_options_t* options, const char* environment) {
  options->environment = Text(environment);
}

void sentry_options_set_debug(sentry_options_t* options, int debug) {
  options->debug = debug != 0;
}

int sentry_init(sentry_options_t* options) {
  return crash::Client::Get().Start(options);
}

int sentry_close(void) {
  return crash::Client::Get().Close();
}

sentry_uuid_t sentry_capture_event(sentry_value_t event) {
  const std::optional<std::string> id = crash::Client::Get().CaptureEvent(event);
  if (!id)
    return sentry_uuid_nil();
  return crash::ParseUuid(*id).value_or(sentry_uuid_nil());
}

void sentry_capture_user_feedback(sentry_value_t user_feedback) {
  crash::Client::Get().CaptureFeedback(user_feedback);
}

void sentry_set_tag(const char* key, const char* value) {
  if (key)
    crash::Client::Get().SetTag(key, Text(value));
}

void sentry_set_tag_n(const char* key, size_t key_len, const char* value, size_t value_len) {
  if (key)
    crash::Client::Get().SetTag(std::string(key, key_len),
                                value ? std::string(value, value_len) : std::string());
}

void sentry_remove_tag(const char* key) {
  if (key)
    crash::Client::Get().RemoveTag(key);
}

void sentry_set_user(sentry_value_t user) {
  crash::Client::Get().SetUser(user);
}

void sentry_remove_user(void) {
  crash::Client::Get().SetUser(sentry_value_new_null());
}

}  // extern "C"
