// Copyright Orvo Studio authors.
#include "report_uploader.h"

#include <curl/curl.h>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "report_envelope.h"
#include "uuid.h"

namespace crash {

namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kStallSeconds = 30;

void InitializeCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*userdata*/) {
  return size * count;
}

int RemoveEntry(const char* path, const struct stat* /*info*/, int /*type*/, FTW* /*ftw*/) {
  return remove(path) == 0 ? 0 : -1;
}

bool RemoveTree(const std::string& path) {
  return nftw(path.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

// The count kept in the report; 0 without one, nullopt when unreadable.
std::optional<int> ReadAttempts(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return errno == ENOENT ? std::optional<int>(0) : std::nullopt;
  char text[16];
  const ssize_t got = read(fd, text, sizeof(text));
  close(fd);
  if (got <= 0 || got >= static_cast<ssize_t>(sizeof(text)))
    return std::nullopt;
  int count = 0;
  for (ssize_t index = 0; index < got; ++index) {
    if (text[index] < '0' || text[index] > '9')
      return std::nullopt;
    count = count * 10 + (text[index] - '0');
  }
  return count;
}

// Replaces the count whole, through a temporary file and a rename.
bool WriteAttempts(const std::string& path, int count) {
  const std::string temporary = path + ".new";
  unlink(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  const std::string text = std::to_string(count);
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return close(fd) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

ReportUploader::ReportUploader(Dsn dsn, std::string database, LogFunction log)
    : dsn_(std::move(dsn)), database_(std::move(database)), log_(std::move(log)) {
  InitializeCurlOnce();
  thread_ = std::thread(&ReportUploader::Run, this);
}

ReportUploader::~ReportUploader() {
  Stop();
}

void ReportUploader::QueueExistingReports() {
  const std::string reports = database_ + "/reports";
  DIR* dir = opendir(reports.c_str());
  if (!dir) {
    Log(SENTRY_LEVEL_WARNING, "cannot read the reports: " + std::string(strerror(errno)));
    return;
  }
  std::vector<std::pair<timespec, std::string>> found;
  while (const dirent* entry = readdir(dir)) {
    struct stat info;
    // Only directories the client named; anything else is not a report.
    if (!ParseUuid(entry->d_name) ||
        fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(info.st_mode)) {
      continue;
    }
    found.emplace_back(info.st_mtim, entry->d_name);
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first.tv_sec != b.first.tv_sec)
      return a.first.tv_sec < b.first.tv_sec;
    if (a.first.tv_nsec != b.first.tv_nsec)
      return a.first.tv_nsec < b.first.tv_nsec;
    return a.second < b.second;
  });
  std::lock_guard<std::mutex> guard(lock_);
  for (auto& [time, id] : found)
    queue_.push_back(std::move(id));
  wake_.notify_one();
}

void ReportUploader::Queue(std::string id) {
  std::lock_guard<std::mutex> guard(lock_);
  if (stopping_)
    return;
  queue_.push_back(std::move(id));
  wake_.notify_one();
}

void ReportUploader::Stop() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
    wake_.notify_one();
  }
  if (thread_.joinable())
    thread_.join();
}

void ReportUploader::Run() {
  for (;;) {
    std::string id;
    {
      std::unique_lock<std::mutex> guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
      if (service_failed_)
        queue_.clear();
      if (queue_.empty())
        return;  // Stopping, and nothing left to send.
      id = std::move(queue_.front());
      queue_.pop_front();
    }
    Upload(id);
  }
}

void ReportUploader::Upload(const std::string& id) {
  const std::string directory = database_ + "/reports/" + id;
  const std::string attempts_path = directory + "/" + kUploadAttemptsFileName;
  const std::optional<int> attempts = ReadAttempts(attempts_path);
  if (!attempts) {
    Log(SENTRY_LEVEL_WARNING,
        "the upload count of the report " + id + " is unreadable; the report is not sent");
    return;
  }
  if (*attempts >= kMaxAttempts) {
    Log(SENTRY_LEVEL_DEBUG, "the report " + id + " was not accepted in " +
                                std::to_string(*attempts) + " attempts; it is kept, not sent");
    return;
  }
  if (!WriteAttempts(attempts_path, *attempts + 1)) {
    Log(SENTRY_LEVEL_WARNING, "cannot count an upload of the report " + id + ": " +
                                  strerror(errno) + "; the report is not sent");
    return;
  }
  std::string error;
  const std::optional<std::string> body = ReportEnvelope::Build(directory, id, &error);
  if (!body) {
    Log(SENTRY_LEVEL_WARNING, "cannot send the report " + id + ": " + error);
    return;
  }
  switch (Send(id, *body)) {
    case SendResult::kAccepted:
      Finish(id);
      break;
    case SendResult::kRejected:
      break;
    case SendResult::kUnavailable:
      service_failed_ = true;
      Log(SENTRY_LEVEL_WARNING, "no more reports are sent to \"" + dsn_.host() +
                                    "\" in this run; they stay for the next start");
      break;
  }
}

ReportUploader::SendResult ReportUploader::Send(const std::string& id, const std::string& body) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    Log(SENTRY_LEVEL_ERROR, "cannot make an HTTP request");
    return SendResult::kUnavailable;
  }
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: application/x-sentry-envelope");
  headers = curl_slist_append(headers, dsn_.auth_header().c_str());
  // Sends the body at once instead of waiting for "100 Continue".
  headers = curl_slist_append(headers, "Expect:");
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, dsn_.envelope_url().c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!dsn_.is_https()) {
    // A proxy from the environment would see the key in clear text.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  }
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  if (code != CURLE_OK) {
    // curl's message names the host at most: the key is in no URL.
    Log(SENTRY_LEVEL_WARNING, "cannot send the report " + id + " to \"" + dsn_.host() + "\": " +
                                  (error[0] ? error : curl_easy_strerror(code)));
    return SendResult::kUnavailable;
  }
  if (status >= 200 && status < 300) {
    Log(SENTRY_LEVEL_DEBUG, "sent the report " + id + " to \"" + dsn_.host() + "\"");
    return SendResult::kAccepted;
  }
  Log(SENTRY_LEVEL_WARNING, "\"" + dsn_.host() + "\" did not accept the report " + id +
                                ": HTTP " + std::to_string(status));
  return status >= 500 || status == 429 ? SendResult::kUnavailable : SendResult::kRejected;
}

void ReportUploader::Finish(const std::string& id) {
  const std::string report = database_ + "/reports/" + id;
  const std::string completed = database_ + "/completed";
  if ((mkdir(completed.c_str(), 0700) == 0 || errno == EEXIST) &&
      rename(report.c_str(), (completed + "/" + id).c_str()) == 0) {
    return;
  }
  // Sent once means never again: without a place in "completed" it goes.
  const std::string reason = strerror(errno);
  if (!RemoveTree(report)) {
    Log(SENTRY_LEVEL_ERROR, "cannot retire the sent report " + id + " (" + reason +
                                "); it may be sent again");
  }
}

}  // namespace crash
