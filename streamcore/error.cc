// Copyright Orvo Studio authors.
#include "streamcore/error.h"

#include "base/logging.h"

namespace streamcore {

namespace {

// These texts are what users read in error lists and what usage metrics
// group by: changing one splits the metrics history.
const char* SeverityText(Error::Severity severity) {
  switch (severity) {
    case Error::Severity::kNone:
      return "None";
    case Error::Severity::kWarning:
      return "Warning";
    case Error::Severity::kError:
      return "Error";
    case Error::Severity::kCritical:
      return "Critical";
    case Error::Severity::kFatal:
      return "Fatal";
  }
  return "Unknown";
}

// Crash recovery shares "Unspecified" with the default category: users are
// not meant to tell the two apart.
const char* CategoryText(Error::Category category) {
  switch (category) {
    case Error::Category::kMissingResource:
      return "Missing Resource";
    case Error::Category::kInsufficientPermissions:
      return "Insufficient Permissions";
    case Error::Category::kAlreadyInUse:
      return "Already In Use";
    case Error::Category::kInvalidConfiguration:
      return "Invalid Configuration";
    case Error::Category::kIncompatibleVersion:
      return "Incompatible Version";
    case Error::Category::kCrashRecovery:
    case Error::Category::kUnspecified:
      break;
  }
  return "Unspecified";
}

}  // namespace

std::string Error::ToString() const {
  if (description.has_value() && !description->empty())
    return name + ": " + *description;
  return name + ".";
}

bool Error::IsRepeatError(const Error& other) const {
  return description == other.description && name == other.name &&
         category == other.category && severity == other.severity &&
         object_id == other.object_id;
}

base::Value ToValue(const Error& error) {
  base::Value::Dict dict;
  dict.Set("name", error.name);
  dict.Set("severity", SeverityText(error.severity));
  dict.Set("category", CategoryText(error.category));
  if (error.description.has_value())
    dict.Set("description", *error.description);
  return base::Value(std::move(dict));
}

void LogErrorToConsole(const Error& error) {
  switch (error.severity) {
    case Error::Severity::kNone:
      LOG(INFO) << error.ToString();
      return;
    case Error::Severity::kWarning:
      LOG(WARNING) << error.ToString();
      return;
    case Error::Severity::kError:
    case Error::Severity::kCritical:
      LOG(ERROR) << error.ToString();
      return;
    case Error::Severity::kFatal:
      LOG(FATAL) << error.ToString();
      return;
  }
}

}  // namespace streamcore
