// Copyright Orvo Studio authors.
#include "oqk/qt/cube_lut.h"

#include <cmath>
#include <optional>

#include "base/strings/string_number_conversions.h"
#include "base/strings/strcat.h"

namespace oqk {
namespace {

// Longer lines are refused before any work is done on them: a damaged or
// hostile file must not make the parser split megabytes of one line.
constexpr size_t kMaxLineLength = 4096;
constexpr double kMaxFloat = 3.4028234663852886e38;

using Tokens = std::vector<std::string_view>;

bool IsCubeWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsCubeWhitespace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsCubeWhitespace(text.back()))
    text.remove_suffix(1);
  return text;
}

Tokens SplitTokens(std::string_view line) {
  Tokens tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsCubeWhitespace(line[i]))
      ++i;
    const size_t start = i;
    while (i < line.size() && !IsCubeWhitespace(line[i]))
      ++i;
    if (i > start)
      tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The token at `index` as a 32-bit float: a whole decimal number (no hex,
// "inf" or "nan"), finite and within the float range.
std::optional<float> ParseFloat(const Tokens& tokens, size_t index) {
  if (index >= tokens.size())
    return std::nullopt;
  double value = 0;
  if (!base::StringToDouble(tokens[index], &value) || !std::isfinite(value) ||
      std::fabs(value) > kMaxFloat) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

std::optional<LUT3D::RGB> ParseRGB(const Tokens& tokens, size_t first) {
  auto r = ParseFloat(tokens, first);
  auto g = ParseFloat(tokens, first + 1);
  auto b = ParseFloat(tokens, first + 2);
  if (!r || !g || !b)
    return std::nullopt;
  return LUT3D::RGB{*r, *g, *b};
}

class CubeParser {
 public:
  base::expected<std::unique_ptr<LUT3D>, std::string> Parse(std::string_view text);

 private:
  // Each returns an error text, or nothing when the line was taken.
  std::optional<std::string> Title(std::string_view line, const Tokens& tokens);
  std::optional<std::string> Size(std::string_view line, const Tokens& tokens);
  std::optional<std::string> Domain(std::string_view line, const Tokens& tokens, bool is_min);
  std::optional<std::string> InputRange(std::string_view line, const Tokens& tokens);
  std::optional<std::string> Data(std::string_view line, const Tokens& tokens);
  std::optional<std::string> Line(std::string_view line);
  size_t ExpectedEntries() const { return static_cast<size_t>(lut_->size) * lut_->size * lut_->size; }

  std::unique_ptr<LUT3D> lut_ = std::make_unique<LUT3D>();
  bool data_seen_ = false;
  bool size_seen_ = false;
  bool title_seen_ = false;
  bool range_seen_ = false;
  bool min_seen_ = false;
  bool max_seen_ = false;
};

std::optional<std::string> CubeParser::Title(std::string_view line, const Tokens& tokens) {
  if (data_seen_)
    return "TITLE must appear before LUT data";
  if (title_seen_)
    return "Duplicate TITLE directive";
  if (tokens.size() < 2)
    return "Invalid TITLE directive";
  // Quotation marks stay part of the title, as the file has them.
  lut_->title = std::string(Trim(line.substr(5)));
  title_seen_ = true;
  return std::nullopt;
}

std::optional<std::string> CubeParser::Size(std::string_view line, const Tokens& tokens) {
  if (data_seen_)
    return "LUT_3D_SIZE must appear before LUT data";
  if (size_seen_)
    return "Duplicate LUT_3D_SIZE directive";
  if (tokens.size() != 2)
    return base::StrCat({"Invalid LUT_3D_SIZE: ", line});
  int size = 0;
  if (!base::StringToInt(tokens[1], &size))
    return base::StrCat({"Invalid LUT_3D_SIZE: ", tokens[1]});
  if (size < LUT3D::kMinSize || size > LUT3D::kMaxSize)
    return base::StrCat({"LUT_3D_SIZE must be between ", base::NumberToString(LUT3D::kMinSize), " and ",
                         base::NumberToString(LUT3D::kMaxSize), ": ", base::NumberToString(size)});
  lut_->size = size;
  lut_->table.reserve(ExpectedEntries());
  size_seen_ = true;
  return std::nullopt;
}

std::optional<std::string> CubeParser::Domain(std::string_view line, const Tokens& tokens, bool is_min) {
  if (data_seen_)
    return "DOMAIN directives must appear before LUT data";
  if (range_seen_)
    return "DOMAIN directives conflict with LUT_3D_INPUT_RANGE";
  bool& seen = is_min ? min_seen_ : max_seen_;
  if (seen)
    return base::StrCat({"Duplicate ", tokens[0], " directive"});
  auto rgb = tokens.size() == 4 ? ParseRGB(tokens, 1) : std::nullopt;
  if (!rgb)
    return base::StrCat({"Encountered invalid tag: ", line});
  (is_min ? lut_->domain_min : lut_->domain_max) = *rgb;
  seen = true;
  return std::nullopt;
}

std::optional<std::string> CubeParser::InputRange(std::string_view line, const Tokens& tokens) {
  if (data_seen_)
    return "LUT_3D_INPUT_RANGE must appear before LUT data";
  if (range_seen_)
    return "Duplicate LUT_3D_INPUT_RANGE directive";
  if (min_seen_ || max_seen_)
    return "LUT_3D_INPUT_RANGE conflicts with DOMAIN directives";
  auto lo = tokens.size() == 3 ? ParseFloat(tokens, 1) : std::nullopt;
  auto hi = tokens.size() == 3 ? ParseFloat(tokens, 2) : std::nullopt;
  if (!lo || !hi)
    return base::StrCat({"Encountered invalid tag: ", line});
  lut_->domain_min = {*lo, *lo, *lo};
  lut_->domain_max = {*hi, *hi, *hi};
  range_seen_ = true;
  return std::nullopt;
}

std::optional<std::string> CubeParser::Data(std::string_view line, const Tokens& tokens) {
  auto rgb = tokens.size() == 3 ? ParseRGB(tokens, 0) : std::nullopt;
  if (!rgb)
    return base::StrCat({"Encountered invalid line when: ", line});
  if (!size_seen_)
    return "LUT_3D_SIZE must appear before LUT data";
  if (lut_->table.size() == ExpectedEntries())
    return base::StrCat({"LUT contains more than the expected ", base::NumberToString(ExpectedEntries()), " entries"});
  lut_->table.push_back(*rgb);
  data_seen_ = true;
  return std::nullopt;
}

std::optional<std::string> CubeParser::Line(std::string_view raw) {
  if (raw.size() > kMaxLineLength)
    return "CUBE line exceeds the maximum supported length";
  const std::string_view line = Trim(raw);
  if (line.empty() || line.front() == '#')
    return std::nullopt;
  const Tokens tokens = SplitTokens(line);
  const std::string_view keyword = tokens[0];
  if (keyword == "TITLE")
    return Title(line, tokens);
  if (keyword == "LUT_3D_SIZE")
    return Size(line, tokens);
  if (keyword == "DOMAIN_MIN" || keyword == "DOMAIN_MAX")
    return Domain(line, tokens, keyword == "DOMAIN_MIN");
  if (keyword == "LUT_3D_INPUT_RANGE")
    return InputRange(line, tokens);
  return Data(line, tokens);
}

base::expected<std::unique_ptr<LUT3D>, std::string> CubeParser::Parse(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find_first_of("\r\n", pos);
    const std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (!line.empty()) {
      if (auto error = Line(line))
        return base::unexpected(std::move(*error));
    }
    if (end == std::string_view::npos)
      break;
    pos = end + 1;
  }
  if (!size_seen_)
    return base::unexpected(std::string("CUBE file does not contain LUT_3D_SIZE"));
  if (lut_->table.size() != ExpectedEntries()) {
    return base::unexpected(
        base::StrCat({"Expected ", base::NumberToString(ExpectedEntries()), " LUT entries, parsed ",
                                    base::NumberToString(lut_->table.size())}));
  }
  const LUT3D::RGB& lo = lut_->domain_min;
  const LUT3D::RGB& hi = lut_->domain_max;
  if (!(lo.red < hi.red) || !(lo.green < hi.green) || !(lo.blue < hi.blue))
    return base::unexpected(std::string("CUBE input domain maximum must exceed its minimum"));
  return std::move(lut_);
}

}  // namespace

base::expected<std::unique_ptr<LUT3D>, std::string> ParseCubeLut(std::string_view text) {
  return CubeParser().Parse(text);
}

}  // namespace oqk
