// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_DSN_H_
#define KIT_CRASH_SRC_DSN_H_

// Where reports are sent, read from a DSN of the form
// "https://<public key>@<host>[:<port>][/<prefix>]/<project id>".
//
// Parse() accepts https to any host and plain http only to a loopback host
// (127.0.0.0/8, [::1], "localhost"): the key travels with every report, and
// in clear text it may go no further than this machine. A secret after the
// key ("key:secret@", an older form) is accepted and dropped; it is never
// sent. The key must be letters and digits only, the project id digits only,
// and there is no query or fragment.
//
// The key is a credential: error texts and host() never contain it, so both
// may be logged; envelope_url() holds no key either. Only auth_header()
// carries it.
//
// A plain value; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace crash {

class Dsn {
 public:
  // nullopt, with the reason in `error`, when `text` is not an acceptable
  // DSN. The reason names the host at most.
  static std::optional<Dsn> Parse(std::string_view text, std::string* error);

  // True for "localhost", [::1] and 127.0.0.0/8 (in curl's bracketed host
  // form).
  static bool IsLoopbackHost(std::string_view host);

  // The host as written (an IPv6 address in brackets), for logs.
  const std::string& host() const { return host_; }
  // "<scheme>://<host>[:<port>][/<prefix>]/api/<project id>/envelope/".
  const std::string& envelope_url() const { return envelope_url_; }
  bool is_https() const { return is_https_; }
  // The authentication header of every request; holds the key.
  std::string auth_header() const;

 private:
  Dsn() = default;

  std::string host_;
  std::string envelope_url_;
  std::string public_key_;
  bool is_https_ = false;
};

}  // namespace crash

#endif  // KIT_CRASH_SRC_DSN_H_
