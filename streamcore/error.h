// Copyright Orvo Studio authors.
#ifndef STREAMCORE_ERROR_H_
#define STREAMCORE_ERROR_H_

// The one error record of both layers: a short name shown as the headline, an
// optional longer description, what kind of trouble it is, how bad it is,
// which model object raised it and when it was made.
//
// Guarantees: a plain value (copyable, movable, no owner); every holder keeps
// its own copy. Equality and ordering look at every field, the time included;
// IsRepeatError() looks at everything but the time, so the same trouble raised
// again later is recognised as a repeat. The enumerations keep their numbers:
// they are stored and shown, and a number outside the table (read from a file
// or a peer) is kept and compared as it is.
//
// Threading: none of its own; any thread may make, copy or read one.
//
//   Error error;
//   error.name = "Camera unavailable";
//   error.description = "Another application is using it";
//   error.category = Error::Category::kAlreadyInUse;
//   LogErrorToConsole(error);  // "Camera unavailable: Another ..." at ERROR.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/time/time.h"
#include "base/unguessable_token.h"
#include "base/values.h"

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

  // "Name: description" when the description is present and not empty, else
  // "Name." Category, severity and time never enter the text.
  std::string ToString() const;

  // Whether `other` reports the same error again: equal description (both
  // absent, or equal bytes), name, category, severity and object; the time
  // is not compared.
  bool IsRepeatError(const Error& other) const;

  // Member-wise in declaration order; an absent optional sorts first.
  friend bool operator==(const Error&, const Error&) = default;
  friend auto operator<=>(const Error&, const Error&) = default;

  std::string name;
  std::optional<std::string> description;
  Category category = Category::kUnspecified;
  Severity severity = Severity::kError;
  std::optional<base::UnguessableToken> object_id;
  base::TimeTicks timestamp = base::TimeTicks::Now();
};

// A list of error records, as restore passes and error logs hand them out.
using Errors = std::vector<Error>;

// The dictionary form for usage-metric details and import reports: "name",
// "severity" and "category" as texts, and "description" only when present.
// Neither the object nor the time is written; nothing reads this form back.
base::Value ToValue(const Error& error);

// Writes the text form as one message at the severity's level: kNone at INFO,
// kWarning at WARNING, kError and kCritical at ERROR, kFatal at FATAL (which
// ends the process). A severity outside the table writes nothing.
void LogErrorToConsole(const Error& error);

}  // namespace streamcore

#endif  // STREAMCORE_ERROR_H_
