// Copyright Orvo Studio authors.
#ifndef SkString_DEFINED
#define SkString_DEFINED

// A mutable UTF-8 string with value semantics (a thin wrapper over
// std::string, kept for the kit's signatures).

#include <cstdarg>
#include <string>
#include <string_view>

class SkString {
 public:
  SkString() = default;
  explicit SkString(size_t len) : fStr(len, '\0') {}
  explicit SkString(const char text[]) : fStr(text ? text : "") {}
  SkString(const char text[], size_t len) : fStr(text, len) {}
  explicit SkString(const std::string& str) : fStr(str) {}
  explicit SkString(std::string_view str) : fStr(str) {}

  bool isEmpty() const { return fStr.empty(); }
  size_t size() const { return fStr.size(); }
  const char* data() const { return fStr.data(); }
  const char* c_str() const { return fStr.c_str(); }
  char* data() { return fStr.data(); }
  char operator[](size_t n) const { return fStr[n]; }
  bool equals(const SkString& other) const { return fStr == other.fStr; }
  bool equals(const char text[]) const { return fStr == (text ? text : ""); }
  bool startsWith(const char prefix[]) const { return fStr.rfind(prefix, 0) == 0; }
  bool endsWith(const char suffix[]) const {
    std::string_view s(suffix);
    return fStr.size() >= s.size() && fStr.compare(fStr.size() - s.size(), s.size(), s) == 0;
  }
  int find(const char substring[]) const {
    size_t pos = fStr.find(substring);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
  }
  void reset() { fStr.clear(); }
  void set(const char text[]) { fStr = text ? text : ""; }
  void set(const char text[], size_t len) { fStr.assign(text, len); }
  void append(const char text[]) { fStr += text ? text : ""; }
  void append(const char text[], size_t len) { fStr.append(text, len); }
  void append(const SkString& str) { fStr += str.fStr; }
  void appendf(const char format[], ...) __attribute__((format(printf, 2, 3)));
  void printf(const char format[], ...) __attribute__((format(printf, 2, 3)));
  void prepend(const char text[]) { fStr.insert(0, text ? text : ""); }
  std::string_view view() const { return fStr; }
  const std::string& str() const { return fStr; }

  friend bool operator==(const SkString& a, const SkString& b) { return a.fStr == b.fStr; }
  friend bool operator!=(const SkString& a, const SkString& b) { return a.fStr != b.fStr; }

 private:
  std::string fStr;
};

SkString SkStringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif  // SkString_DEFINED
