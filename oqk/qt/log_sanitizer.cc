// Copyright Orvo Studio authors.
#include "oqk/qt/log_sanitizer.h"

#include <algorithm>

namespace oqk {

// Everything here scans in linear time without regular expressions: log
// lines can be long (whole JSON documents), and a backtracking matcher would
// recurse once per character.

namespace {

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameChar(char c) {
  return IsAlnum(c) || c == '_' || c == '-';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char ToLowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view lower_prefix) {
  if (text.size() < lower_prefix.size())
    return false;
  for (size_t i = 0; i < lower_prefix.size(); ++i) {
    if (ToLowerAscii(text[i]) != lower_prefix[i])
      return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && StartsWithNoCase(text, lower);
}

bool EndsWithNoCase(std::string_view text, std::string_view lower_suffix) {
  return text.size() >= lower_suffix.size() &&
         StartsWithNoCase(text.substr(text.size() - lower_suffix.size()), lower_suffix);
}

// The length of an RTMP family scheme with its "://" at the start of `text`,
// or 0.
size_t RtmpSchemeLength(std::string_view text) {
  for (std::string_view scheme : {std::string_view("rtmp://"), std::string_view("rtmps://")}) {
    if (StartsWithNoCase(text, scheme))
      return scheme.size();
  }
  return 0;
}

// Characters that end a URL inside free text.
bool EndsUrl(char c) {
  return IsSpace(c) || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
}

std::string SanitizeRtmpUrl(std::string_view uri, size_t scheme_length) {
  std::string_view rest = uri.substr(scheme_length);
  // Query strings and fragments carry keys and tokens for some services.
  rest = rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
  // "user:password@" before the host.
  const std::string_view authority = rest.substr(0, std::min(rest.find('/'), rest.size()));
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos)
    rest.remove_prefix(at + 1);
  std::string out(uri.substr(0, scheme_length));
  const size_t last_slash = rest.rfind('/');
  if (last_slash != std::string_view::npos)
    out.append(rest.substr(0, last_slash + 1));
  out.append(kFilteredText);
  return out;
}

std::string SanitizeUrls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const bool at_word_start = i == 0 || !IsAlnum(text[i - 1]);
    const size_t scheme_length = at_word_start ? RtmpSchemeLength(text.substr(i)) : 0;
    if (scheme_length == 0) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i + scheme_length;
    while (end < text.size() && !EndsUrl(text[end]))
      ++end;
    out.append(SanitizeRtmpUrl(text.substr(i, end - i), scheme_length));
    i = end;
  }
  return out;
}

// Field names end in one of these ("streamKey", "stream_key", "api-key",
// "access_token", "password", "x-auth", ...).
constexpr std::string_view kCredentialNameEndings[] = {
    "key", "password", "passwd", "pwd", "secret", "token", "auth", "authorization",
};

bool IsCredentialName(std::string_view name) {
  return std::any_of(std::begin(kCredentialNameEndings), std::end(kCredentialNameEndings),
                     [name](std::string_view ending) { return EndsWithNoCase(name, ending); });
}

bool EndsFieldValue(char c) {
  return IsSpace(c) || c == '"' || c == '\'' || c == '&' || c == ',' || c == ';' || c == '}';
}

// "name=value", "name: value", "\"name\": \"value\"" with a credential name:
// the value is replaced.
std::string SanitizeCredentialFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!IsNameChar(text[i]) || (i > 0 && IsNameChar(text[i - 1]))) {
      out.push_back(text[i++]);
      continue;
    }
    size_t name_end = i;
    while (name_end < text.size() && IsNameChar(text[name_end]))
      ++name_end;
    out.append(text.substr(i, name_end - i));
    const std::string_view name = text.substr(i, name_end - i);
    i = name_end;
    if (!IsCredentialName(name))
      continue;
    size_t p = name_end;
    if (p < text.size() && text[p] == '"')
      ++p;
    while (p < text.size() && IsSpace(text[p]))
      ++p;
    if (p >= text.size() || (text[p] != ':' && text[p] != '='))
      continue;
    ++p;
    while (p < text.size() && IsSpace(text[p]))
      ++p;
    if (p < text.size() && text[p] == '"')
      ++p;
    size_t value_end = p;
    while (value_end < text.size() && !EndsFieldValue(text[value_end]))
      ++value_end;
    if (value_end == p)
      continue;
    // "Authorization: Bearer <token>": the scheme word is not the secret.
    const std::string_view value = text.substr(p, value_end - p);
    if ((EqualsNoCase(value, "bearer") || EqualsNoCase(value, "basic")) &&
        value_end < text.size() && text[value_end] == ' ') {
      size_t token_end = value_end + 1;
      while (token_end < text.size() && !EndsFieldValue(text[token_end]))
        ++token_end;
      if (token_end > value_end + 1)
        value_end = token_end;
    }
    out.append(text.substr(name_end, p - name_end));
    out.append(kFilteredText);
    i = value_end;
  }
  return out;
}

size_t RunLength(std::string_view text, size_t from, bool allow_hyphen) {
  size_t end = from;
  while (end < text.size() && (IsAlnum(text[end]) || (allow_hyphen && text[end] == '-')))
    ++end;
  return end - from;
}

// The length of a key of a known shape at `pos`, or 0:
// "live_" A "_" B, or "sk_" A' "_" B "_" C, with A, B, C runs of letters and
// digits and A' a run of letters, digits and hyphens. The runs are maximal:
// none of them contains '_', so a shorter run could never be followed by one.
size_t KnownKeyLength(std::string_view text, size_t pos) {
  auto runs = [&](size_t start, int count, bool first_allows_hyphen) -> size_t {
    size_t p = start;
    for (int run = 0; run < count; ++run) {
      if (run > 0) {
        if (p >= text.size() || text[p] != '_')
          return 0;
        ++p;
      }
      const size_t length = RunLength(text, p, run == 0 && first_allows_hyphen);
      if (length == 0)
        return 0;
      p += length;
    }
    return p - pos;
  };
  const std::string_view rest = text.substr(pos);
  if (rest.starts_with("live_")) {
    if (size_t length = runs(pos + 5, 2, false))
      return length;
  }
  if (rest.starts_with("sk_"))
    return runs(pos + 3, 3, true);
  return 0;
}

std::string SanitizeKnownKeys(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (size_t length = KnownKeyLength(text, i)) {
      out.append(kFilteredText);
      i += length;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

}  // namespace

std::string sanitize_uri(std::string_view uri) {
  const size_t scheme_length = RtmpSchemeLength(uri);
  if (scheme_length == 0)
    return std::string(uri);
  return SanitizeRtmpUrl(uri, scheme_length);
}

std::string sanitize_string(std::string_view text) {
  // URLs first: their last segment is a key whatever its shape.
  return SanitizeKnownKeys(SanitizeCredentialFields(SanitizeUrls(text)));
}

}  // namespace oqk
