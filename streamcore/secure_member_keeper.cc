// Copyright Orvo Studio authors.
#include "streamcore/secure_member_keeper.h"

#include <utility>

#include "base/check.h"
#include "streamcore/encrypted_dictionary.h"

namespace streamcore {

namespace {

// Whether `member` is in the encrypted form (whatever its cipher text).
bool IsEncryptedForm(const base::Value::Dict& member) {
  const std::string* cipher = member.FindString("cipher");
  return cipher && *cipher == "default" && member.FindString("cipher_text");
}

}  // namespace

SecureMemberKeeper::SecureMemberKeeper() = default;

SecureMemberKeeper::~SecureMemberKeeper() = default;

base::expected<bool, std::string> SecureMemberKeeper::Decrypt(base::Value::Dict* dict,
                                                              std::string_view dotted_path) {
  CHECK(dict);
  const base::Value::Dict* member = dict->FindDictByDottedPath(dotted_path);
  std::optional<base::Value::Dict> stored;
  if (member && IsEncryptedForm(*member))
    stored = member->Clone();

  base::expected<bool, std::string> result = DecryptDict(dict, dotted_path);
  const bool decrypted = result.has_value() && result.value();
  if (stored && !decrypted) {
    kept_.insert_or_assign(std::string(dotted_path), std::move(*stored));
  } else if (decrypted) {
    // The key is back: what the owner now writes replaces the stored form.
    Forget(dotted_path);
  }
  return result;
}

base::expected<bool, std::string> SecureMemberKeeper::Encrypt(base::Value::Dict* dict,
                                                              std::string_view dotted_path) {
  CHECK(dict);
  auto kept = kept_.find(dotted_path);
  if (kept != kept_.end()) {
    dict->SetByDottedPath(dotted_path, kept->second.Clone());
    return true;
  }
  base::expected<bool, std::string> result = EncryptDict(dict, dotted_path);
  if (!result.has_value())
    dict->RemoveByDottedPath(dotted_path);
  return result;
}

bool SecureMemberKeeper::IsKept(std::string_view dotted_path) const {
  return kept_.find(dotted_path) != kept_.end();
}

void SecureMemberKeeper::Forget(std::string_view dotted_path) {
  auto it = kept_.find(dotted_path);
  if (it != kept_.end())
    kept_.erase(it);
}

}  // namespace streamcore
