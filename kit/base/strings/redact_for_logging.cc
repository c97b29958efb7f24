// Copyright Orvo Studio authors.
#include "base/strings/redact_for_logging.h"

#include <algorithm>
#include <iterator>

#include "base/strings/string_util.h"

namespace base {

namespace {

bool IsSchemeChar(char c) {
  return IsAsciiAlphaNumeric(c) || c == '+' || c == '-' || c == '.';
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsCaseInsensitiveASCII(text.substr(text.size() - suffix.size()), suffix);
}

// Characters that end a URL inside free text.
bool EndsUrl(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '<' ||
         c == '>' || c == '`';
}

constexpr std::string_view kSchemeSeparator = "://";

// The length of the scheme of `url` when it starts with "scheme:", else 0.
size_t SchemeLength(std::string_view url) {
  if (url.empty() || !IsAsciiAlpha(url[0]))
    return 0;
  size_t i = 1;
  while (i < url.size() && IsSchemeChar(url[i]))
    ++i;
  return i < url.size() && url[i] == ':' ? i : 0;
}

// `url` starts with a scheme of `scheme_length` characters and ':'.
std::string RedactUrl(std::string_view url, size_t scheme_length) {
  const std::string_view scheme = url.substr(0, scheme_length);
  std::string_view rest = url.substr(scheme_length + 1);
  rest = rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
  std::string out(url.substr(0, scheme_length + 1));
  if (!rest.starts_with("//")) {
    // "orvo:open", "mailto:": no authority, nothing but the query to drop.
    out.append(rest);
    return out;
  }
  rest.remove_prefix(2);
  out.append("//");
  const std::string_view authority = rest.substr(0, std::min(rest.find('/'), rest.size()));
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos)
    rest.remove_prefix(at + 1);
  if (EqualsCaseInsensitiveASCII(scheme, "rtmp") || EqualsCaseInsensitiveASCII(scheme, "rtmps")) {
    const size_t last_slash = rest.rfind('/');
    if (last_slash != std::string_view::npos)
      out.append(rest.substr(0, last_slash + 1));
    out.append(kRedactedText);
  } else {
    out.append(rest);
  }
  return out;
}

constexpr std::string_view kCredentialNameEndings[] = {
    "key", "password", "passwd", "pwd", "secret", "token", "auth", "authorization", "dsn",
};

}  // namespace

std::string RedactUrlForLogging(std::string_view url) {
  size_t end = 0;
  while (end < url.size() && !EndsUrl(url[end]))
    ++end;
  url = url.substr(0, end);
  const size_t scheme_length = SchemeLength(url);
  if (scheme_length == 0) {
    // A relative reference ("overlay.html?token=..."): only the query and
    // fragment can be told apart.
    return std::string(url.substr(0, std::min(url.find_first_of("?#"), url.size())));
  }
  return RedactUrl(url, scheme_length);
}

std::string RedactUrlsInText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;  // text[0, copied) is in `out`.
  size_t search_from = 0;
  while (true) {
    const size_t separator = text.find(kSchemeSeparator, search_from);
    if (separator == std::string_view::npos)
      break;
    // Walk back over the scheme, never into text already written.
    size_t start = separator;
    while (start > copied && IsSchemeChar(text[start - 1]))
      --start;
    while (start < separator && !IsAsciiAlpha(text[start]))
      ++start;
    // Free text holds "name: value" and "Main.qml:12:"; only "scheme://"
    // is taken for a URL there.
    const bool at_word_start = start == 0 || !IsAsciiAlphaNumeric(text[start - 1]);
    if (start == separator || !at_word_start) {
      search_from = separator + kSchemeSeparator.size();
      continue;
    }
    size_t end = separator + kSchemeSeparator.size();
    while (end < text.size() && !EndsUrl(text[end]))
      ++end;
    out.append(text.substr(copied, start - copied));
    out.append(RedactUrl(text.substr(start, end - start), separator - start));
    copied = search_from = end;
  }
  out.append(text.substr(copied));
  return out;
}

bool IsCredentialName(std::string_view name) {
  return std::any_of(std::begin(kCredentialNameEndings), std::end(kCredentialNameEndings),
                     [name](std::string_view ending) { return EndsWithNoCase(name, ending); });
}

std::string RedactCommandLineForLogging(const std::vector<std::string>& argv) {
  std::string out;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i > 0)
      out.push_back(' ');
    const std::string_view item = argv[i];
    const size_t equals = item.find('=');
    if (i > 0 && item.starts_with("-") && equals != std::string_view::npos) {
      const std::string_view name = item.substr(0, equals);
      out.append(name);
      out.push_back('=');
      if (IsCredentialName(name))
        out.append(kRedactedText);
      else
        out.append(RedactUrlsInText(item.substr(equals + 1)));
      continue;
    }
    out.append(RedactUrlsInText(item));
  }
  return out;
}

}  // namespace base
