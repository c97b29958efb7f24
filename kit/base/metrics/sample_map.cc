// Copyright Orvo Studio authors.
#include "base/metrics/sample_map.h"

#include <utility>
#include <vector>

#include "base/check.h"
#include "base/metrics/sample_count_iterator.h"

namespace base {
namespace {

class SampleMapIterator : public SampleCountIterator {
 public:
  explicit SampleMapIterator(
      std::vector<std::pair<HistogramBase::Sample, HistogramBase::Count>> entries)
      : entries_(std::move(entries)) {}

  bool Done() const override { return index_ >= entries_.size(); }
  void Next() override {
    DCHECK(!Done());
    ++index_;
  }
  void Get(HistogramBase::Sample* min, int64_t* max, HistogramBase::Count* count) override {
    DCHECK(!Done());
    *min = entries_[index_].first;
    *max = static_cast<int64_t>(entries_[index_].first) + 1;
    *count = entries_[index_].second;
  }

 private:
  const std::vector<std::pair<HistogramBase::Sample, HistogramBase::Count>> entries_;
  size_t index_ = 0;
};

}  // namespace

SampleMap::SampleMap() = default;
SampleMap::~SampleMap() = default;

void SampleMap::Accumulate(Sample value, Count count) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    Count& slot = counts_[value];
    slot += count;
    if (slot == 0)
      counts_.erase(value);
  }
  IncreaseSum(static_cast<int64_t>(count) * value);
}

HistogramBase::Count SampleMap::GetCount(Sample value) const {
  std::lock_guard<std::mutex> lock(lock_);
  auto it = counts_.find(value);
  return it == counts_.end() ? 0 : it->second;
}

HistogramBase::Count SampleMap::TotalCount() const {
  std::lock_guard<std::mutex> lock(lock_);
  Count total = 0;
  for (const auto& [value, count] : counts_)
    total += count;
  return total;
}

std::unique_ptr<SampleCountIterator> SampleMap::Iterator() const {
  std::vector<std::pair<Sample, Count>> entries;
  {
    std::lock_guard<std::mutex> lock(lock_);
    entries.assign(counts_.begin(), counts_.end());
  }
  return std::make_unique<SampleMapIterator>(std::move(entries));
}

bool SampleMap::AddSubtractImpl(SampleCountIterator* iter, Operator op) {
  std::lock_guard<std::mutex> lock(lock_);
  for (; !iter->Done(); iter->Next()) {
    Sample min;
    int64_t max;
    Count count;
    iter->Get(&min, &max, &count);
    if (max != static_cast<int64_t>(min) + 1)
      return false;
    Count& slot = counts_[min];
    slot += op == ADD ? count : -count;
    if (slot == 0)
      counts_.erase(min);
  }
  return true;
}

}  // namespace base
