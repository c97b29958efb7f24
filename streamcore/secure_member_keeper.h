// Copyright Orvo Studio authors.
#ifndef STREAMCORE_SECURE_MEMBER_KEEPER_H_
#define STREAMCORE_SECURE_MEMBER_KEEPER_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/types/expected.h"
#include "base/values.h"

namespace streamcore {

// Keeps a stored secret that cannot be decrypted from being lost when its
// owner (the preferences, an account record, an output description) writes
// its dictionary again. Owners read and write their encrypted members through
// one keeper each:
//
//   // Reading, on a copy of the stored dictionary:
//   auto result = keeper_.Decrypt(&copy, "secure");
//   if (!result.has_value()) LOG(WARNING) << result.error();
//   ...
//   // Writing:
//   auto written = keeper_.Encrypt(&dict, "secure");
//
// When a member read in its encrypted form cannot be decrypted (the key is
// unreachable this run, or the cipher text is damaged), the keeper remembers
// that stored form, and every later Encrypt() of that path writes it back
// exactly as it was, whatever the owner holds there now: a secret the owner
// had to make anew meanwhile lives in memory only, for this run, and the
// stored one is found again in a run where the key is back. Forget() ends
// that, for a secret the user replaced or removed on purpose.
// A member that cannot be encrypted, with nothing kept for it, is removed
// from the written dictionary: a secret is never written in clear.
//
// Threading: a plain value; used on its owner's sequence.
class SecureMemberKeeper {
 public:
  SecureMemberKeeper();
  SecureMemberKeeper(const SecureMemberKeeper&) = delete;
  SecureMemberKeeper& operator=(const SecureMemberKeeper&) = delete;
  ~SecureMemberKeeper();

  // DecryptDict() of the member at `dotted_path`, with its result; an
  // encrypted member left undecrypted is kept (see above).
  base::expected<bool, std::string> Decrypt(base::Value::Dict* dict, std::string_view dotted_path);

  // For writing: the kept form of `dotted_path` when there is one (the value
  // true); else EncryptDict(), and on its error the member is removed and
  // the error returned.
  base::expected<bool, std::string> Encrypt(base::Value::Dict* dict, std::string_view dotted_path);

  // Whether a stored form of `dotted_path` is kept.
  bool IsKept(std::string_view dotted_path) const;

  // Drops the kept form of `dotted_path`: the next Encrypt() writes what the
  // owner holds.
  void Forget(std::string_view dotted_path);

 private:
  std::map<std::string, base::Value::Dict, std::less<>> kept_;
};

}  // namespace streamcore

#endif  // STREAMCORE_SECURE_MEMBER_KEEPER_H_
