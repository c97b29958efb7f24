// Copyright Orvo Studio authors.
#include "client.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>

#include "crash_signal_handler.h"
#include "uuid.h"
#include "value_node.h"

namespace crash {

namespace {

bool MakeDirectory(const std::string& path) {
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Makes `path` and its missing parents.
bool MakeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    if (!MakeDirectory(path.substr(0, slash)))
      return false;
  }
  return MakeDirectory(path);
}

bool WriteFile(const std::string& path, const std::string& contents) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t written = write(fd, contents.data() + done, contents.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      break;
    done += static_cast<size_t>(written);
  }
  return close(fd) == 0 && done == contents.size();
}

std::string UtcNow() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts;
  gmtime_r(&now.tv_sec, &parts);
  char text[48];
  snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
           parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
           static_cast<int>(now.tv_nsec / 1000000));
  return text;
}

// The identifier an event carries, or a new one written into it: a report's
// directory is named by it, so only a well-formed UUID is used.
std::string TakeEventId(sentry_value_t object) {
  ValueNode* node = ValueNode::From(object);
  const std::string given = sentry_value_as_string(node->Get("event_id"));
  if (ParseUuid(given))
    return given;
  std::string id = UuidToString(NewUuid());
  node->Set("event_id", sentry_value_new_string(id.c_str()));
  return id;
}

}  // namespace

// static
Client& Client::Get() {
  static Client* client = new Client();
  return *client;
}

int Client::Start(sentry_options_t* options) {
  std::lock_guard<std::mutex> guard(lock_);
  if (running_) {
    sentry_options_free(options);
    Log(SENTRY_LEVEL_ERROR, "the client is already running");
    return 1;
  }
  options_ = std::move(*options);
  sentry_options_free(options);
  const std::string& database = options_.database_path;
  if (database.empty() || database[0] != '/') {
    Log(SENTRY_LEVEL_ERROR, "the database path must be absolute");
    return 2;
  }
  if (!MakeDirectories(database + "/reports") || !MakeDirectory(database + "/pending")) {
    Log(SENTRY_LEVEL_ERROR, "cannot create the database at \"%s\": %s", database.c_str(),
        strerror(errno));
    return 3;
  }
  std::string error;
  if (!CrashSignalHandler::Install(database, UuidToString(NewUuid()), options_.attachments,
                                   &error)) {
    Log(SENTRY_LEVEL_ERROR, "cannot install the crash handler: %s", error.c_str());
    return 4;
  }
  running_ = true;
  UpdateCrashScope();
  Log(SENTRY_LEVEL_INFO, "started with the database at \"%s\"", database.c_str());
  StartUploads();
  return 0;
}

int Client::Close() {
  std::unique_ptr<ReportUploader> uploader;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!running_)
      return 1;
    CrashSignalHandler::Uninstall();
    running_ = false;
    tags_.clear();
    ValueNode::Release(user_);
    user_ = sentry_value_t{0};
    uploader = std::move(uploader_);
  }
  // Outside the lock: sending what is queued may take a while, and captures
  // on other threads meanwhile are dropped instead of waiting.
  if (uploader)
    uploader->Stop();
  std::lock_guard<std::mutex> guard(lock_);
  Log(SENTRY_LEVEL_INFO, "closed");
  return 0;
}

void Client::StartUploads() {
  if (options_.dsn.empty())
    return;
  std::string error;
  std::optional<Dsn> dsn = Dsn::Parse(options_.dsn, &error);
  if (!dsn) {
    Log(SENTRY_LEVEL_ERROR, "%s; reports stay in the database", error.c_str());
    return;
  }
  Log(SENTRY_LEVEL_INFO, "sending reports to \"%s\"", dsn->host().c_str());
  uploader_ = std::make_unique<ReportUploader>(
      std::move(*dsn), options_.database_path,
      [this](sentry_level_t level, const std::string& text) {
        Log(level, "%s", text.c_str());
      });
  uploader_->QueueExistingReports();
}

std::optional<std::string> Client::CaptureEvent(sentry_value_t event) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!running_ || sentry_value_get_type(event) != SENTRY_VALUE_TYPE_OBJECT) {
    ValueNode::Release(event);
    return std::nullopt;
  }
  const std::string id = TakeEventId(event);
  ApplyScope(event);
  std::string json;
  ValueNode::AppendJson(event, &json);
  ValueNode::Release(event);
  if (!WriteReport(id, "event.json", json))
    return std::nullopt;
  if (uploader_)
    uploader_->Queue(id);
  return id;
}

void Client::CaptureFeedback(sentry_value_t feedback) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!running_ || sentry_value_get_type(feedback) != SENTRY_VALUE_TYPE_OBJECT) {
    ValueNode::Release(feedback);
    return;
  }
  std::string json;
  ValueNode::AppendJson(feedback, &json);
  ValueNode::Release(feedback);
  const std::string id = UuidToString(NewUuid());
  if (WriteReport(id, "feedback.json", json) && uploader_)
    uploader_->Queue(id);
}

void Client::SetTag(std::string key, std::string value) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!running_)
    return;
  for (auto& [tag_key, tag_value] : tags_) {
    if (tag_key == key) {
      tag_value = std::move(value);
      UpdateCrashScope();
      return;
    }
  }
  tags_.emplace_back(std::move(key), std::move(value));
  UpdateCrashScope();
}

void Client::RemoveTag(const std::string& key) {
  std::lock_guard<std::mutex> guard(lock_);
  std::erase_if(tags_, [&key](const auto& tag) { return tag.first == key; });
  if (running_)
    UpdateCrashScope();
}

void Client::SetUser(sentry_value_t user) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!running_) {
    ValueNode::Release(user);
    return;
  }
  ValueNode::Release(user_);
  user_ = user;
  UpdateCrashScope();
}

bool Client::WriteReport(const std::string& id, const char* file_name, const std::string& json) {
  const std::string pending = options_.database_path + "/pending/" + id;
  const std::string report = options_.database_path + "/reports/" + id;
  if (mkdir(pending.c_str(), 0700) != 0 || !WriteFile(pending + "/" + file_name, json) ||
      rename(pending.c_str(), report.c_str()) != 0) {
    Log(SENTRY_LEVEL_ERROR, "cannot write the report %s: %s", id.c_str(), strerror(errno));
    return false;
  }
  Log(SENTRY_LEVEL_DEBUG, "wrote the report %s", id.c_str());
  return true;
}

void Client::ApplyScope(sentry_value_t object) {
  ValueNode* node = ValueNode::From(object);
  if (sentry_value_is_null(node->Get("timestamp")))
    node->Set("timestamp", sentry_value_new_string(UtcNow().c_str()));
  if (sentry_value_is_null(node->Get("platform")))
    node->Set("platform", sentry_value_new_string("native"));
  node->Set("release", sentry_value_new_string(options_.release.c_str()));
  node->Set("environment", sentry_value_new_string(options_.environment.c_str()));
  sentry_value_t tags = sentry_value_new_object();
  for (const auto& [key, value] : tags_)
    sentry_value_set_by_key(tags, key.c_str(), sentry_value_new_string(value.c_str()));
  node->Set("tags", tags);
  if (!sentry_value_is_null(user_)) {
    ValueNode::AddRef(user_);
    node->Set("user", user_);
  }
}

void Client::UpdateCrashScope() {
  sentry_value_t scope = sentry_value_new_object();
  ApplyScope(scope);
  // The crash handler writes its own time and platform.
  std::string json;
  ValueNode::AppendJson(scope, &json);
  ValueNode::Release(scope);
  // ApplyScope() set "timestamp" and "platform" first: drop them, and the
  // object's braces, to get the members after a comma.
  const size_t release = json.find(",\"release\":");
  CrashSignalHandler::SetScope(std::string_view(json).substr(release, json.size() - release - 1));
}

void Client::Log(sentry_level_t level, const char* format, ...) {
  if (!options_.logger || (level < SENTRY_LEVEL_WARNING && !options_.debug))
    return;
  std::lock_guard<std::mutex> guard(log_lock_);
  va_list args;
  va_start(args, format);
  options_.logger(level, format, args, options_.logger_data);
  va_end(args);
}

}  // namespace crash
