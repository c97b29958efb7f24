// Copyright Orvo Studio authors.
#ifndef BASE_OBSERVER_LIST_H_
#define BASE_OBSERVER_LIST_H_

// A list of observers that may be changed while it is being iterated:
// observers added during an iteration are not visited by it, observers removed
// during an iteration are not visited any more, and the removal is compacted
// once the outermost iteration ends.
//
//   base::ObserverList<Observer> observers_;
//   for (Observer& o : observers_) o.OnChanged();
//
// `check_empty`: the list must be empty when destroyed (a CHECK).
// `allow_reentrancy`: false makes nested iteration a CHECK failure.
// With T derived from CheckedObserver, an observer destroyed while still in
// the list stops the process on the next iteration instead of being called.
//
// Threading: one sequence; not thread-safe.

#include <algorithm>
#include <type_traits>
#include <vector>

#include "base/check.h"
#include "base/observer_list_types.h"

namespace base {

template <typename ObserverType, bool check_empty = false, bool allow_reentrancy = true>
class ObserverList {
  static constexpr bool kChecked = std::is_base_of_v<CheckedObserver, ObserverType>;

  struct Entry {
    ObserverType* observer = nullptr;
    WeakPtr<CheckedObserver> weak;  // Set for checked observers only.
    bool removed = false;
  };

 public:
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ObserverType;
    using difference_type = std::ptrdiff_t;
    using pointer = ObserverType*;
    using reference = ObserverType&;

    Iter() = default;
    explicit Iter(const ObserverList* list) : list_(list), end_(list->entries_.size()) {
      CHECK(allow_reentrancy || list_->iteration_depth_ == 0) << "re-entrant iteration";
      ++list_->iteration_depth_;
      SkipRemoved();
    }
    Iter(const Iter& other) : list_(other.list_), index_(other.index_), end_(other.end_) {
      if (list_) ++list_->iteration_depth_;
    }
    Iter& operator=(const Iter& other) {
      if (this == &other) return *this;
      Release();
      list_ = other.list_;
      index_ = other.index_;
      end_ = other.end_;
      if (list_) ++list_->iteration_depth_;
      return *this;
    }
    ~Iter() { Release(); }

    bool operator==(const Iter& other) const { return IsEnd() == other.IsEnd() && (IsEnd() || index_ == other.index_); }
    Iter& operator++() {
      ++index_;
      SkipRemoved();
      return *this;
    }
    ObserverType& operator*() const { return *Current(); }
    ObserverType* operator->() const { return Current(); }

   private:
    bool IsEnd() const { return !list_ || index_ >= end_; }
    ObserverType* Current() const {
      const Entry& entry = list_->entries_[index_];
      if constexpr (kChecked) {
        CHECK(entry.weak) << "an observer was destroyed while still in an ObserverList";
      }
      return entry.observer;
    }
    void SkipRemoved() {
      while (list_ && index_ < end_ && list_->entries_[index_].removed) ++index_;
    }
    void Release() {
      if (!list_) return;
      if (--list_->iteration_depth_ == 0) list_->Compact();
      list_ = nullptr;
    }

    const ObserverList* list_ = nullptr;
    size_t index_ = 0;
    size_t end_ = 0;  // Observers added during the iteration are not visited.
  };
  using iterator = Iter;
  using const_iterator = Iter;

  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;
  ~ObserverList() {
    if constexpr (check_empty) {
      CHECK(empty()) << "ObserverList destroyed with observers still in it";
    }
  }

  Iter begin() const { return Iter(this); }
  Iter end() const { return Iter(); }

  // Adding an observer twice is a bug.
  void AddObserver(ObserverType* observer) {
    CHECK(observer);
    CHECK(!HasObserver(observer)) << "observer added twice";
    Entry entry;
    entry.observer = observer;
    if constexpr (kChecked) entry.weak = static_cast<CheckedObserver*>(observer)->GetWeakPtr();
    entries_.push_back(std::move(entry));
  }

  // Removing an observer that is not in the list does nothing.
  void RemoveObserver(const ObserverType* observer) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return !e.removed && e.observer == observer;
    });
    if (it == entries_.end()) return;
    if (iteration_depth_ > 0) {
      it->removed = true;
      it->weak.reset();
    } else {
      entries_.erase(it);
    }
  }

  bool HasObserver(const ObserverType* observer) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return !e.removed && e.observer == observer;
    });
  }

  void Clear() {
    if (iteration_depth_ > 0) {
      for (Entry& entry : entries_) {
        entry.removed = true;
        entry.weak.reset();
      }
    } else {
      entries_.clear();
    }
  }

  bool empty() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
  }

 private:
  void Compact() const {
    auto& entries = const_cast<std::vector<Entry>&>(entries_);
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                  entries.end());
  }

  std::vector<Entry> entries_;
  mutable int iteration_depth_ = 0;
};

}  // namespace base

#endif  // BASE_OBSERVER_LIST_H_
