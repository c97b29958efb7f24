// Copyright Orvo Studio authors.
#ifndef STREAMCORE_RTMP_URL_H_
#define STREAMCORE_RTMP_URL_H_

// A live-stream destination: an RTMP or RTMPS address split into scheme,
// host, port, application name ("app"), stream key and query, with the
// string the FFmpeg muxer opens and a form for logs that hides the key.
//
// Parsing canonicalises like a web address: surrounding spaces and control
// characters go, scheme and host are lower-cased, characters that may not
// stand in a path or query are percent-escaped, user information and the
// fragment are dropped. Host names must be ASCII (no international names).
//
// Guarantees: GetRTMPString() hands the stream key to the server exactly as
// it was set (":", "#", "?" and "/" included): a key is never resolved as a
// URL reference, which would read "a:b" as a scheme and cut "#..." off as a
// fragment. GetFilteredString() never contains the key nor the query.
//
// Threading: a plain value; any thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/types/expected.h"

namespace streamcore {

// The scheme, host and port of a destination.
struct RTMPSchemeHostPort {
  std::string scheme;  // "rtmp" or "rtmps".
  std::string host;    // Canonical: lower case; an IPv6 address in brackets.
  uint16_t port = 0;   // Never 0 after a parse.

  friend bool operator==(const RTMPSchemeHostPort&, const RTMPSchemeHostPort&) = default;
};

class RTMPUrl {
 public:
  static constexpr uint16_t kDefaultRTMPPort = 1935;
  static constexpr uint16_t kDefaultRTMPSPort = 443;

  RTMPUrl(RTMPSchemeHostPort scheme_host_port,
          std::string app,
          std::string stream_key,
          std::string query);

  // "Empty URL", "Invalid URL" or "scheme must be rtmp or rtmps, got '<scheme>'".
  static base::expected<RTMPUrl, std::string> ParseRTMPUrl(std::string_view text);

  // Splits a string made by GetRTMPString() into the part before the key
  // and the key as it was set (empty when there is none). Texts that do not
  // start with "rtmp://" or "rtmps://" have no key.
  struct KeySplit {
    std::string base;
    std::string stream_key;
  };
  static KeySplit SplitRTMPString(std::string_view rtmp_string);

  // An empty key removes it.
  void SetStreamKey(std::string_view stream_key) { stream_key_ = std::string(stream_key); }

  // rtmp://HOST:PORT/APP[?QUERY][/KEY]; the port is always written.
  std::string GetRTMPString() const;
  // rtmp://HOST:PORT/APP[/[FILTERED]].
  std::string GetFilteredString() const;

  const RTMPSchemeHostPort& scheme_host_port() const { return scheme_host_port_; }
  const std::string& app() const { return app_; }
  const std::string& stream_key() const { return stream_key_; }
  const std::string& query() const { return query_; }
  bool is_rtmps() const { return scheme_host_port_.scheme == "rtmps"; }

 private:
  std::string BaseString() const;  // scheme://host:port/app

  RTMPSchemeHostPort scheme_host_port_;
  std::string app_;
  std::string stream_key_;
  std::string query_;
};

}  // namespace streamcore

#endif  // STREAMCORE_RTMP_URL_H_
