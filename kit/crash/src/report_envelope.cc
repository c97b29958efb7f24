// Copyright Orvo Studio authors.
#include "report_envelope.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "value_node.h"

namespace crash {

namespace {

enum class ReadResult { kRead, kNotRegular, kFailed };

// Reads the regular file `path` without following a link.
ReadResult ReadRegularFile(const std::string& path, std::string* contents) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0)
    return errno == ELOOP ? ReadResult::kNotRegular : ReadResult::kFailed;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return ReadResult::kNotRegular;
  }
  contents->clear();
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      close(fd);
      return ReadResult::kFailed;
    }
    if (got == 0)
      break;
    contents->append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return ReadResult::kRead;
}

void AppendItem(const char* type,
                const std::string* file_name,
                const std::string& payload,
                std::string* out) {
  out->append("{\"type\":\"");
  out->append(type);
  out->append("\",\"length\":");
  out->append(std::to_string(payload.size()));
  if (file_name) {
    out->append(",\"filename\":");
    ValueNode::AppendJsonString(*file_name, out);
  }
  out->append("}\n");
  out->append(payload);
  out->push_back('\n');
}

}  // namespace

// static
std::optional<std::string> ReportEnvelope::Build(const std::string& directory,
                                                 const std::string& id,
                                                 std::string* error) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) {
    *error = std::string("cannot open the report: ") + strerror(errno);
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && name != kUploadAttemptsFileName)
      names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());

  // The main file decides the kind; a crash report is the only one with
  // attachments.
  const struct {
    const char* file_name;
    const char* item_type;
  } kKinds[] = {
      {"crash.json", "event"}, {"event.json", "event"}, {"feedback.json", "user_report"}};
  std::string out = "{\"event_id\":\"" + id + "\"}\n";
  std::string payload;
  const char* main_file = nullptr;
  for (const auto& kind : kKinds) {
    if (std::find(names.begin(), names.end(), kind.file_name) == names.end())
      continue;
    if (ReadRegularFile(directory + "/" + kind.file_name, &payload) != ReadResult::kRead) {
      *error = std::string("cannot read ") + kind.file_name;
      return std::nullopt;
    }
    AppendItem(kind.item_type, nullptr, payload, &out);
    main_file = kind.file_name;
    break;
  }
  if (!main_file) {
    *error = "the report holds no event, crash or feedback";
    return std::nullopt;
  }
  if (strcmp(main_file, "crash.json") != 0)
    return out;
  for (const std::string& name : names) {
    if (name == main_file)
      continue;
    switch (ReadRegularFile(directory + "/" + name, &payload)) {
      case ReadResult::kRead:
        AppendItem("attachment", &name, payload, &out);
        break;
      case ReadResult::kNotRegular:
        break;
      case ReadResult::kFailed:
        *error = "cannot read the attachment " + name;
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace crash
