// Copyright Orvo Studio authors.
#include "components/os_crypt/key_storage_libsecret.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <libsecret/secret.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/check.h"
#include "base/logging.h"
#include "base/synchronization/waitable_event.h"

namespace os_crypt {

namespace {

constexpr char kLabel[] = "Orvo Studio Safe Storage";

// Whether a session bus can be reached without GLib starting one: with no
// address and no bus socket in the runtime directory, GLib would try to
// autolaunch a bus through X11, which is never wanted here.
bool SessionBusConfigured() {
  const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address)
    return true;
  const char* runtime_dir = getenv("XDG_RUNTIME_DIR");
  if (!runtime_dir || !*runtime_dir)
    return false;
  struct stat info;
  const std::string bus = std::string(runtime_dir) + "/bus";
  return stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

struct SchemaDeleter {
  void operator()(SecretSchema* schema) const { secret_schema_unref(schema); }
};
using ScopedSchema = std::unique_ptr<SecretSchema, SchemaDeleter>;

ScopedSchema MakeSchema() {
  return ScopedSchema(secret_schema_new(KeyStorageLibsecret::kSchemaName, SECRET_SCHEMA_NONE,
                                        "service", SECRET_SCHEMA_ATTRIBUTE_STRING, "account",
                                        SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr));
}

std::string Base64Encode(const std::string& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// The key of `text`, which must be the canonical base64 form of exactly
// `key_size` bytes.
std::optional<std::string> DecodeKey(std::string_view text, size_t key_size) {
  if (text.size() != 4 * ((key_size + 2) / 3))
    return std::nullopt;
  std::string bytes(text.size(), '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  // EVP_DecodeBlock counts padding as zero bytes.
  if (length < 0 || static_cast<size_t>(length) < key_size) {
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return std::nullopt;
  }
  bytes.resize(key_size);
  if (Base64Encode(bytes) != text) {
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return std::nullopt;
  }
  return bytes;
}

// What the probe thread and the waiting caller share; the thread may
// outlive the wait.
struct ProbeState {
  base::WaitableEvent done;
  bool available = false;
  GCancellable* cancellable = g_cancellable_new();
  ~ProbeState() { g_object_unref(cancellable); }
};

void RunProbe(std::shared_ptr<ProbeState> state) {
  GError* error = nullptr;
  SecretService* service =
      secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, state->cancellable, &error);
  if (service) {
    state->available = true;
    g_object_unref(service);
  } else {
    LOG(WARNING) << "No Secret Service: " << (error ? error->message : "no answer");
  }
  if (error)
    g_error_free(error);
  state->done.Signal();
}

}  // namespace

KeyStorageLibsecret::KeyStorageLibsecret() = default;

KeyStorageLibsecret::~KeyStorageLibsecret() = default;

bool KeyStorageLibsecret::Probe(base::TimeDelta timeout) {
  if (probe_result_ != ProbeResult::kNotProbed)
    return probe_result_ == ProbeResult::kAvailable;
  probe_result_ = ProbeResult::kUnavailable;
  if (!SessionBusConfigured()) {
    LOG(WARNING) << "No session bus, so no Secret Service";
    return false;
  }
  auto state = std::make_shared<ProbeState>();
  std::thread(RunProbe, state).detach();
  if (!state->done.TimedWait(timeout)) {
    g_cancellable_cancel(state->cancellable);
    LOG(WARNING) << "The Secret Service did not answer within " << timeout;
    return false;
  }
  if (state->available)
    probe_result_ = ProbeResult::kAvailable;
  return state->available;
}

base::expected<std::string, KeyStorageError> KeyStorageLibsecret::GetKey(size_t key_size) {
  CHECK(probe_result_ == ProbeResult::kAvailable);
  ScopedSchema schema = MakeSchema();
  GError* error = nullptr;
  gchar* password = secret_password_lookup_sync(schema.get(), nullptr, &error, "service",
                                                kServiceName, "account", kAccountName, nullptr);
  if (error) {
    LOG(ERROR) << "Cannot read the encryption key from the Secret Service: " << error->message;
    g_error_free(error);
    return base::unexpected(KeyStorageError::kUnreachable);
  }
  if (!password)
    return base::unexpected(KeyStorageError::kNotFound);
  std::optional<std::string> key = DecodeKey(password, key_size);
  secret_password_free(password);  // Wipes the text.
  if (!key) {
    LOG(ERROR) << "The Secret Service item \"" << kLabel
               << "\" does not hold a key; it is kept as it is";
    return base::unexpected(KeyStorageError::kCorrupt);
  }
  return std::move(*key);
}

base::expected<void, KeyStorageError> KeyStorageLibsecret::AddKey(const std::string& key) {
  CHECK(probe_result_ == ProbeResult::kAvailable);
  ScopedSchema schema = MakeSchema();
  std::string text = Base64Encode(key);
  GError* error = nullptr;
  const gboolean stored = secret_password_store_sync(
      schema.get(), SECRET_COLLECTION_DEFAULT, kLabel, text.c_str(), nullptr, &error, "service",
      kServiceName, "account", kAccountName, nullptr);
  OPENSSL_cleanse(text.data(), text.size());
  if (!stored) {
    LOG(ERROR) << "Cannot store the encryption key in the Secret Service: "
               << (error ? error->message : "unknown error");
    if (error)
      g_error_free(error);
    return base::unexpected(KeyStorageError::kWriteFailed);
  }
  return base::ok();
}

}  // namespace os_crypt
