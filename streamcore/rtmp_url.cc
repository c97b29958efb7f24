// Copyright Orvo Studio authors.
#include "streamcore/rtmp_url.h"

#include <vector>

#include "base/logging.h"
#include "base/strings/string_number_conversions.h"

namespace streamcore {

namespace {

constexpr char kFiltered[] = "[FILTERED]";

bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
char ToLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view TrimSpacesAndControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20)
    text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20)
    text.remove_suffix(1);
  return text;
}

// Percent-escapes what may not stand in a path segment or query: spaces,
// controls, non-ASCII bytes and the few characters web addresses escape.
// `escape_slash` also escapes "/", so a query never holds the separator
// before the stream key. Existing escapes are kept.
std::string Escape(std::string_view text, bool escape_slash) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool escape = byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>' ||
                        c == '`' || c == '{' || c == '}' || (escape_slash && c == '/');
    if (escape) {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Host characters a web address accepts unescaped (RFC 3986 reg-name and
// the brackets of an IPv6 literal).
bool IsHostCharacter(char c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
         c == '[' || c == ']' || c == ':';
}

}  // namespace

RTMPUrl::RTMPUrl(RTMPSchemeHostPort scheme_host_port,
                 std::string app,
                 std::string stream_key,
                 std::string query)
    : scheme_host_port_(std::move(scheme_host_port)),
      app_(std::move(app)),
      stream_key_(std::move(stream_key)),
      query_(std::move(query)) {}

base::expected<RTMPUrl, std::string> RTMPUrl::ParseRTMPUrl(std::string_view input) {
  if (input.empty())
    return base::unexpected(std::string("Empty URL"));
  std::string_view text = TrimSpacesAndControls(input);

  // Scheme.
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiAlpha(text[0]))
    return base::unexpected(std::string("Invalid URL"));
  std::string scheme;
  for (char c : text.substr(0, colon)) {
    if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.')
      return base::unexpected(std::string("Invalid URL"));
    scheme.push_back(ToLower(c));
  }
  if (scheme != "rtmp" && scheme != "rtmps")
    return base::unexpected("scheme must be rtmp or rtmps, got '" + scheme + "'");
  text.remove_prefix(colon + 1);
  // A hierarchical scheme takes any number of slashes (or backslashes)
  // before the host.
  while (!text.empty() && (text.front() == '/' || text.front() == '\\'))
    text.remove_prefix(1);

  // Authority: [userinfo@]host[:port]; user information is dropped.
  const size_t authority_end = text.find_first_of("/\\?#");
  std::string_view authority = text.substr(0, authority_end);
  text.remove_prefix(authority_end == std::string_view::npos ? text.size() : authority_end);
  if (size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string_view host_text = authority;
  std::string_view port_text;
  const size_t bracket = authority.rfind(']');
  const size_t port_colon = authority.rfind(':');
  if (port_colon != std::string_view::npos &&
      (bracket == std::string_view::npos || port_colon > bracket)) {
    host_text = authority.substr(0, port_colon);
    port_text = authority.substr(port_colon + 1);
  }
  if (host_text.empty())
    return base::unexpected(std::string("Invalid URL"));
  std::string host;
  for (char c : host_text) {
    if (!IsHostCharacter(c))
      return base::unexpected(std::string("Invalid URL"));
    host.push_back(ToLower(c));
  }
  if (host.find(':') != std::string::npos && host.front() != '[')
    return base::unexpected(std::string("Invalid URL"));
  int port = 0;
  if (!port_text.empty()) {
    for (char c : port_text) {
      if (!IsAsciiDigit(c))
        return base::unexpected(std::string("Invalid URL"));
    }
    if (port_text.size() > 5 || !base::StringToInt(port_text, &port) || port > 65535)
      return base::unexpected(std::string("Invalid URL"));
  }
  if (port <= 0)
    port = scheme == "rtmps" ? kDefaultRTMPSPort : kDefaultRTMPPort;

  // Path, query and fragment (dropped).
  std::string_view path = text.substr(0, text.find_first_of("?#"));
  text.remove_prefix(path.size());
  std::string_view query;
  if (!text.empty() && text.front() == '?') {
    text.remove_prefix(1);
    query = text.substr(0, text.find('#'));
  }

  // Segments: backslashes count as slashes, empty pieces and "." vanish,
  // ".." removes the segment before it, as a web address resolves them.
  std::vector<std::string_view> segments;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      std::string_view piece = path.substr(start, i - start);
      start = i + 1;
      if (piece.empty() || piece == ".")
        continue;
      if (piece == "..") {
        if (!segments.empty())
          segments.pop_back();
        continue;
      }
      segments.push_back(piece);
    }
  }
  std::string app;
  std::string key;
  if (segments.empty()) {
    LOG(WARNING) << "rtmp url is missing app name, defaulting to `app`";
    app = "app";
  } else {
    app = Escape(segments[0], /*escape_slash=*/false);
    if (segments.size() > 1)
      key = Escape(segments[1], /*escape_slash=*/false);
  }
  return RTMPUrl(RTMPSchemeHostPort{std::move(scheme), std::move(host),
                                    static_cast<uint16_t>(port)},
                 std::move(app), std::move(key), Escape(query, /*escape_slash=*/true));
}

RTMPUrl::KeySplit RTMPUrl::SplitRTMPString(std::string_view rtmp_string) {
  KeySplit split{std::string(rtmp_string), std::string()};
  size_t scheme_end = rtmp_string.find("://");
  if (scheme_end == std::string_view::npos)
    return split;
  std::string scheme;
  for (char c : rtmp_string.substr(0, scheme_end))
    scheme.push_back(ToLower(c));
  if (scheme != "rtmp" && scheme != "rtmps")
    return split;
  // scheme://authority/app[?query]/key: the app holds no "/" and the
  // canonical query none either, so the key starts after the first "/"
  // behind the app.
  const size_t app_start = rtmp_string.find('/', scheme_end + 3);
  if (app_start == std::string_view::npos)
    return split;
  const size_t key_slash = rtmp_string.find('/', app_start + 1);
  if (key_slash == std::string_view::npos)
    return split;
  split.base = std::string(rtmp_string.substr(0, key_slash));
  split.stream_key = std::string(rtmp_string.substr(key_slash + 1));
  return split;
}

std::string RTMPUrl::BaseString() const {
  return scheme_host_port_.scheme + "://" + scheme_host_port_.host + ":" +
         base::NumberToString(scheme_host_port_.port) + "/" + app_;
}

std::string RTMPUrl::GetRTMPString() const {
  std::string text = BaseString();
  if (!query_.empty())
    text += "?" + query_;
  if (!stream_key_.empty())
    text += "/" + stream_key_;
  return text;
}

std::string RTMPUrl::GetFilteredString() const {
  std::string text = BaseString();
  if (!stream_key_.empty())
    text += std::string("/") + kFiltered;
  return text;
}

}  // namespace streamcore
