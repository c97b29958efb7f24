// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_OPTIONS_H_
#define KIT_CRASH_SRC_OPTIONS_H_

// What sentry_options_t holds: the settings of one start of the client.
// A plain value, built by one thread and handed to sentry_init().

#include <string>
#include <vector>

#include "sentry.h"

struct sentry_options_s {
  // Where reports are sent; empty keeps them in the database.
  std::string dsn;
  sentry_logger_function_t logger = nullptr;
  void* logger_data = nullptr;
  // Kept and never used: the crash handler runs in the process itself.
  std::string handler_path;
  std::string database_path;
  std::vector<std::string> attachments;
  std::string release;
  std::string environment = "production";
  bool debug = false;
};

#endif  // KIT_CRASH_SRC_OPTIONS_H_
