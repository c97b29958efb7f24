// Copyright Orvo Studio authors.
#ifndef TRACING_CLOSING_HANDLE_H_
#define TRACING_CLOSING_HANDLE_H_

// A move-only handle to one end of something shared (a channel, a pipe)
// that closes its end when reset or destroyed. The ends of the channel and
// of the data pipe derive from it.
// Threading: used on one sequence at a time; `Close` must be thread-safe.

#include <utility>

#include "base/memory/scoped_refptr.h"

namespace tracing {

template <class Shared, void (Shared::*Close)()>
class ClosingHandle {
 public:
  ClosingHandle() = default;
  explicit ClosingHandle(scoped_refptr<Shared> shared) : shared_(std::move(shared)) {}
  ClosingHandle(ClosingHandle&&) = default;
  ClosingHandle& operator=(ClosingHandle&& other) {
    reset();
    shared_ = std::move(other.shared_);
    return *this;
  }
  ~ClosingHandle() { reset(); }

  bool is_valid() const { return shared_ != nullptr; }
  void reset() {
    if (shared_)
      (shared_.get()->*Close)();
    shared_ = nullptr;
  }
  // Hands the end over without closing it.
  scoped_refptr<Shared> Take() { return std::move(shared_); }

 protected:
  Shared* get() const { return shared_.get(); }

 private:
  scoped_refptr<Shared> shared_;
};

}  // namespace tracing

#endif  // TRACING_CLOSING_HANDLE_H_
