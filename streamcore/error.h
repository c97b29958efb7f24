// Copyright Orvo Studio authors.
#ifndef STREAMCORE_ERROR_H_
#define STREAMCORE_ERROR_H_

// The one error record of both layers: a short name shown as the headline, an
// optional longer description, what kind of trouble it is, how bad it is,
// which model object raised it and when it was made. A plain value: every
// holder keeps its own copy.
//
// Least form: the record's fields and enumerations only. Its text and
// dictionary forms, comparison rules and log writing come with the rest of
// the platform services.

#include <cstdint>
#include <optional>
#include <string>

#include "base/time/time.h"
#include "base/unguessable_token.h"

namespace streamcore {

struct Error {
  enum class Category : int32_t {
    kMissingResource = 0,
    kInsufficientPermissions = 1,
    kAlreadyInUse = 2,
    kInvalidConfiguration = 3,
    kIncompatibleVersion = 4,
    kCrashRecovery = 5,
    kUnspecified = 6,
  };
  enum class Severity : int32_t {
    kNone = 0,
    kWarning = 1,
    kError = 2,
    kCritical = 3,
    kFatal = 4,
  };

  std::string name;
  std::optional<std::string> description;
  Category category = Category::kUnspecified;
  Severity severity = Severity::kError;
  std::optional<base::UnguessableToken> object_id;
  base::TimeTicks timestamp = base::TimeTicks::Now();
};

}  // namespace streamcore

#endif  // STREAMCORE_ERROR_H_
