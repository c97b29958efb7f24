// Copyright Orvo Studio authors.
#include "base/metrics/histogram_samples.h"

#include <cmath>
#include <cstdio>

#include "base/check.h"
#include "base/metrics/sample_count_iterator.h"

namespace base {
namespace {

// Keep in step with the metrics viewer's parser of this text.
constexpr double kLineLength = 72;

}  // namespace

HistogramSamples::HistogramSamples() = default;
HistogramSamples::~HistogramSamples() = default;

void HistogramSamples::Add(const HistogramSamples& other) {
  IncreaseSum(other.sum());
  const bool ok = AddSubtractImpl(other.Iterator().get(), ADD);
  CHECK(ok) << "Adding samples of a different bucket layout";
}

void HistogramSamples::Subtract(const HistogramSamples& other) {
  IncreaseSum(-other.sum());
  const bool ok = AddSubtractImpl(other.Iterator().get(), SUBTRACT);
  CHECK(ok) << "Subtracting samples of a different bucket layout";
}

std::string HistogramSamples::GetAsciiHeader(std::string_view histogram_name, int32_t flags) const {
  const Count total = TotalCount();
  std::string output = "Histogram: ";
  output.append(histogram_name);
  output += " recorded " + std::to_string(total) + " samples";
  char buf[64];
  if (total != 0) {
    snprintf(buf, sizeof(buf), ", mean = %.1f", static_cast<double>(sum()) / total);
    output += buf;
  }
  if (flags) {
    snprintf(buf, sizeof(buf), " (flags = 0x%x)", static_cast<unsigned>(flags));
    output += buf;
  }
  return output;
}

std::string HistogramSamples::GetAsciiBody() const {
  const Count total = TotalCount();
  const double scaled_total = total / 100.0;

  // The widest lower bound aligns the bars; the fullest bucket scales them.
  Count largest_count = 0;
  Sample largest_sample = 0;
  for (auto it = Iterator(); !it->Done(); it->Next()) {
    Sample min;
    int64_t max;
    Count count;
    it->Get(&min, &max, &count);
    largest_sample = std::max(largest_sample, min);
    largest_count = std::max(largest_count, count);
  }
  const double scaling = largest_count > kLineLength ? kLineLength / largest_count : 1;
  const size_t print_width = std::to_string(largest_sample).size() + 1;

  std::string output;
  char buf[64];
  for (auto it = Iterator(); !it->Done(); it->Next()) {
    Sample min;
    int64_t max;
    Count count;
    it->Get(&min, &max, &count);
    const std::string range = std::to_string(min);
    output += range;
    output.append(print_width + 1 - std::min(range.size(), print_width + 1), ' ');
    const int bar = static_cast<int>(std::round(count * scaling));
    output.append(static_cast<size_t>(std::max(bar, 0)), '-');
    output += 'O';
    output.append(static_cast<size_t>(std::max(static_cast<int>(kLineLength) - bar, 0)), ' ');
    snprintf(buf, sizeof(buf), " (%d = %3.1f%%)\n", count, count / scaled_total);
    output += buf;
  }
  return output;
}

Value::Dict HistogramSamples::ToGraphDict(std::string_view histogram_name, int32_t flags) const {
  Value::Dict dict;
  dict.Set("name", histogram_name);
  dict.Set("header", GetAsciiHeader(histogram_name, flags));
  dict.Set("body", GetAsciiBody());
  return dict;
}

}  // namespace base
