// Copyright Orvo Studio authors.
#include "oqk/qt/log_sanitizer.h"

#include <algorithm>

#include "base/strings/redact_for_logging.h"
#include "base/strings/string_util.h"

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

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         base::EqualsCaseInsensitiveASCII(text.substr(0, prefix.size()), prefix);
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
    if (!base::IsCredentialName(name))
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
    if ((base::EqualsCaseInsensitiveASCII(value, "bearer") ||
         base::EqualsCaseInsensitiveASCII(value, "basic")) &&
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
  if (!StartsWithNoCase(uri, "rtmp://") && !StartsWithNoCase(uri, "rtmps://"))
    return std::string(uri);
  return base::RedactUrlForLogging(uri);
}

std::string sanitize_string(std::string_view text) {
  // URLs first, by the rule every logged URL follows: an RTMP URL's last
  // segment is a key whatever its shape.
  return SanitizeKnownKeys(SanitizeCredentialFields(base::RedactUrlsInText(text)));
}

}  // namespace oqk
