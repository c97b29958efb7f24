// Copyright Orvo Studio authors.
#include "dsn.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>

namespace crash {

namespace {

constexpr char kClientName[] = "orvo-crash/1.0";

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The part `which` of `url`; nullopt when it is absent.
std::optional<std::string> UrlPart(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text)
    return std::nullopt;
  std::string result(text);
  curl_free(text);
  return result;
}

bool IsAlphanumeric(std::string_view text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
      return false;
  }
  return !text.empty();
}

bool IsDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return !text.empty();
}

}  // namespace

// static
std::optional<Dsn> Dsn::Parse(std::string_view text, std::string* error) {
  // Error texts never quote `text`: it holds the key.
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  const std::string copy(text);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) {
    *error = "the crash report DSN is not a valid URL";
    return std::nullopt;
  }
  const std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME).value_or("");
  const std::string host = UrlPart(url.get(), CURLUPART_HOST).value_or("");
  if (scheme != "https" && scheme != "http") {
    *error = "the crash report DSN must use https";
    return std::nullopt;
  }
  if (host.empty()) {
    *error = "the crash report DSN names no host";
    return std::nullopt;
  }
  if (scheme == "http" && !IsLoopbackHost(host)) {
    *error = "refusing to send crash reports to \"" + host +
             "\" over plain http: the DSN must use https (http is allowed to loopback only)";
    return std::nullopt;
  }
  const std::string key = UrlPart(url.get(), CURLUPART_USER).value_or("");
  if (!IsAlphanumeric(key)) {
    *error = "the crash report DSN for \"" + host + "\" has no valid public key";
    return std::nullopt;
  }
  if (UrlPart(url.get(), CURLUPART_QUERY) || UrlPart(url.get(), CURLUPART_FRAGMENT)) {
    *error = "the crash report DSN for \"" + host + "\" has a query or fragment";
    return std::nullopt;
  }
  std::string path = UrlPart(url.get(), CURLUPART_PATH).value_or("");
  while (!path.empty() && path.back() == '/')
    path.pop_back();
  const size_t slash = path.rfind('/');
  const std::string project = slash == std::string::npos ? "" : path.substr(slash + 1);
  if (!IsDigits(project)) {
    *error = "the crash report DSN for \"" + host + "\" has no numeric project id";
    return std::nullopt;
  }
  const std::string prefix = path.substr(0, slash);
  const std::optional<std::string> port = UrlPart(url.get(), CURLUPART_PORT);

  Dsn dsn;
  dsn.host_ = host;
  dsn.public_key_ = key;
  dsn.is_https_ = scheme == "https";
  dsn.envelope_url_ = scheme + "://" + host + (port ? ":" + *port : "") + prefix + "/api/" +
                      project + "/envelope/";
  return dsn;
}

// static
bool Dsn::IsLoopbackHost(std::string_view host) {
  if (host.size() == 9 && strncasecmp(host.data(), "localhost", 9) == 0)
    return true;
  if (host == "[::1]")
    return true;
  in_addr address;
  const std::string copy(host);
  return inet_pton(AF_INET, copy.c_str(), &address) == 1 &&
         (ntohl(address.s_addr) >> 24) == 127;
}

std::string Dsn::auth_header() const {
  return std::string("X-Sentry-Auth: Sentry sentry_version=7, sentry_client=") + kClientName +
         ", sentry_key=" + public_key_;
}

}  // namespace crash
