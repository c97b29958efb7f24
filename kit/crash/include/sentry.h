// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_INCLUDE_SENTRY_H_
#define KIT_CRASH_INCLUDE_SENTRY_H_

// The crash- and error-reporting client: a C interface for starting
// reporting, building event values and capturing events, user feedback, tags
// and the user.
//
// What it does: sentry_init() installs an in-process crash handler
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, on an alternate signal stack)
// that writes one report directory into the database path: "crash.json"
// (signal, faulting address, thread, raw stack, release, environment, tags,
// user) and a copy of every attachment as it is at the moment of the crash.
// Captured events and user feedback are written the same way, as
// "event.json" and "feedback.json", off the signal path. Reports appear
// whole or not at all: each is written in "<database>/pending/" and renamed
// into "<database>/reports/<event id>/".
//
// Sending: without a DSN nothing is sent and reports stay in the database.
// With one ("https://<public key>@<host>[/<prefix>]/<project id>"; plain
// http to loopback hosts only) a thread of the client sends every finished
// report once, as one HTTP POST, and moves it to "<database>/completed/":
// the reports found at sentry_init() (a crash report is sent at the start
// after the crash, never from the crash handler) and each event and feedback
// once written. A report not accepted stays for the next start, for a
// bounded number of attempts; sentry_close() sends what is still queued. A
// DSN that is not acceptable is logged (without its key) and leaves reports
// local. There is no separate handler process: the handler path is accepted
// and unused.
//
// Guarantees: every call may be made before sentry_init() or after
// sentry_close(); events, feedback, tags and users given then are dropped
// (their values released). Failures inside the client (an unwritable
// database, a missing attachment) are never returned to callers of capture
// functions; they reach the logger at warning or error level.
//
// Threading: every function may be called from any thread; the client
// serialises its own state. sentry_init() and sentry_close() must not race
// each other. The logger may also run on the client's upload thread, never
// two calls at once.
//
// Ownership: functions that take a sentry_value_t argument to store it (set,
// append, capture, set_user) take over the caller's reference. sentry_init()
// takes over the options.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum sentry_level_e {
  SENTRY_LEVEL_DEBUG = -1,
  SENTRY_LEVEL_INFO = 0,
  SENTRY_LEVEL_WARNING = 1,
  SENTRY_LEVEL_ERROR = 2,
  SENTRY_LEVEL_FATAL = 3,
} sentry_level_t;

typedef enum sentry_value_type_e {
  SENTRY_VALUE_TYPE_NULL,
  SENTRY_VALUE_TYPE_BOOL,
  SENTRY_VALUE_TYPE_INT32,
  SENTRY_VALUE_TYPE_DOUBLE,
  SENTRY_VALUE_TYPE_STRING,
  SENTRY_VALUE_TYPE_LIST,
  SENTRY_VALUE_TYPE_OBJECT,
} sentry_value_type_t;

// A reference to a reference-counted value; all-zero bits are null.
typedef struct sentry_value_s {
  uint64_t _bits;
} sentry_value_t;

typedef struct sentry_uuid_s {
  char bytes[16];
} sentry_uuid_t;

typedef struct sentry_options_s sentry_options_t;

// Receives the client's own diagnostics; `message` is a printf format for
// `args`.
typedef void (*sentry_logger_function_t)(sentry_level_t level,
                                         const char* message,
                                         va_list args,
                                         void* userdata);

// Values.
sentry_value_t sentry_value_new_null(void);
sentry_value_t sentry_value_new_bool(int value);
sentry_value_t sentry_value_new_int32(int32_t value);
sentry_value_t sentry_value_new_double(double value);
sentry_value_t sentry_value_new_string(const char* value);
sentry_value_t sentry_value_new_string_n(const char* value, size_t value_len);
sentry_value_t sentry_value_new_list(void);
sentry_value_t sentry_value_new_object(void);
void sentry_value_incref(sentry_value_t value);
void sentry_value_decref(sentry_value_t value);
// 0 on success; non-zero when `object` is not an object (`value` is released).
int sentry_value_set_by_key(sentry_value_t object, const char* key, sentry_value_t value);
// 0 on success; non-zero when `list` is not a list (`value` is released).
int sentry_value_append(sentry_value_t list, sentry_value_t value);
sentry_value_type_t sentry_value_get_type(sentry_value_t value);
int sentry_value_is_null(sentry_value_t value);
// A borrowed reference, null when absent.
sentry_value_t sentry_value_get_by_key(sentry_value_t object, const char* key);
sentry_value_t sentry_value_get_by_index(sentry_value_t list, size_t index);
size_t sentry_value_get_length(sentry_value_t value);
// "" for a non-string; the text lives as long as the value.
const char* sentry_value_as_string(sentry_value_t value);
int32_t sentry_value_as_int32(sentry_value_t value);
double sentry_value_as_double(sentry_value_t value);
int sentry_value_is_true(sentry_value_t value);

// Events.
sentry_value_t sentry_value_new_event(void);
sentry_value_t sentry_value_new_message_event(sentry_level_t level,
                                              const char* logger,
                                              const char* text);
// Adds the stack given by `ips` (innermost first) to `event`; with null `ips`
// the calling thread's current stack.
void sentry_event_value_add_stacktrace(sentry_value_t event, void** ips, size_t len);
sentry_value_t sentry_value_new_user_feedback(const sentry_uuid_t* uuid,
                                              const char* name,
                                              const char* email,
                                              const char* comments);

// Identifiers.
sentry_uuid_t sentry_uuid_new_v4(void);
sentry_uuid_t sentry_uuid_nil(void);
int sentry_uuid_is_nil(const sentry_uuid_t* uuid);
// Writes 36 characters and a terminating zero into `str`.
void sentry_uuid_as_string(const sentry_uuid_t* uuid, char str[37]);

// Options.
sentry_options_t* sentry_options_new(void);
void sentry_options_free(sentry_options_t* options);
void sentry_options_set_dsn(sentry_options_t* options, const char* dsn);
void sentry_options_set_logger(sentry_options_t* options,
                               sentry_logger_function_t func,
                               void* userdata);
void sentry_options_set_handler_path(sentry_options_t* options, const char* path);
void sentry_options_set_database_path(sentry_options_t* options, const char* path);
void sentry_options_add_attachment(sentry_options_t* options, const char* path);
void sentry_options_set_release(sentry_options_t* options, const char* release);
void sentry_options_set_environment(sentry_options_t* options, const char* environment);
void sentry_options_set_debug(sentry_options_t* options, int debug);

// Life cycle. sentry_init() returns 0 once the database is usable and the
// crash handler installed; otherwise non-zero, and the client stays stopped.
int sentry_init(sentry_options_t* options);
int sentry_close(void);

// Capturing. The nil identifier when nothing was captured.
sentry_uuid_t sentry_capture_event(sentry_value_t event);
void sentry_capture_user_feedback(sentry_value_t user_feedback);

// Scope of later events and crash reports.
void sentry_set_tag(const char* key, const char* value);
void sentry_set_tag_n(const char* key, size_t key_len, const char* value, size_t value_len);
void sentry_remove_tag(const char* key);
void sentry_set_user(sentry_value_t user);
void sentry_remove_user(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // KIT_CRASH_INCLUDE_SENTRY_H_
