// Copyright Orvo Studio authors.
#include "base/metrics/sample_vector.h"

#include "base/check_op.h"
#include "base/metrics/sample_count_iterator.h"

namespace base {
namespace {

// Walks the non-empty buckets of a SampleVector, reading counts as it goes.
class SampleVectorIterator : public SampleCountIterator {
 public:
  explicit SampleVectorIterator(const SampleVector* samples) : samples_(samples) { SkipEmpty(); }

  bool Done() const override { return index_ >= samples_->bucket_ranges()->bucket_count(); }
  void Next() override {
    DCHECK(!Done());
    ++index_;
    SkipEmpty();
  }
  void Get(HistogramBase::Sample* min, int64_t* max, HistogramBase::Count* count) override {
    DCHECK(!Done());
    const BucketRanges* ranges = samples_->bucket_ranges();
    *min = ranges->range(index_);
    *max = ranges->range(index_ + 1);
    *count = samples_->GetCountAtIndex(index_);
  }
  bool GetBucketIndex(size_t* index) const override {
    *index = index_;
    return true;
  }

 private:
  void SkipEmpty() {
    while (!Done() && samples_->GetCountAtIndex(index_) == 0)
      ++index_;
  }

  const SampleVector* const samples_;
  size_t index_ = 0;
};

}  // namespace

SampleVector::SampleVector(const BucketRanges* bucket_ranges)
    : bucket_ranges_(bucket_ranges),
      counts_(std::make_unique<std::atomic<Count>[]>(bucket_ranges->bucket_count())) {}

SampleVector::~SampleVector() = default;

void SampleVector::Accumulate(Sample value, Count count) {
  const size_t index = bucket_ranges_->BucketIndex(value);
  counts_[index].fetch_add(count, std::memory_order_relaxed);
  IncreaseSum(static_cast<int64_t>(count) * value);
}

HistogramBase::Count SampleVector::GetCount(Sample value) const {
  return GetCountAtIndex(bucket_ranges_->BucketIndex(value));
}

HistogramBase::Count SampleVector::GetCountAtIndex(size_t bucket_index) const {
  DCHECK_LT(bucket_index, bucket_ranges_->bucket_count());
  return counts_[bucket_index].load(std::memory_order_relaxed);
}

HistogramBase::Count SampleVector::TotalCount() const {
  Count total = 0;
  for (size_t i = 0; i < bucket_ranges_->bucket_count(); ++i)
    total += GetCountAtIndex(i);
  return total;
}

std::unique_ptr<SampleCountIterator> SampleVector::Iterator() const {
  return std::make_unique<SampleVectorIterator>(this);
}

bool SampleVector::AddSubtractImpl(SampleCountIterator* iter, Operator op) {
  for (; !iter->Done(); iter->Next()) {
    Sample min;
    int64_t max;
    Count count;
    iter->Get(&min, &max, &count);
    const size_t index = bucket_ranges_->BucketIndex(min);
    if (bucket_ranges_->range(index) != min || bucket_ranges_->range(index + 1) != max) {
      return false;
    }
    counts_[index].fetch_add(op == ADD ? count : -count, std::memory_order_relaxed);
  }
  return true;
}

}  // namespace base
