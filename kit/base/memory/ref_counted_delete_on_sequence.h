// Copyright Orvo Studio authors.
#ifndef BASE_MEMORY_REF_COUNTED_DELETE_ON_SEQUENCE_H_
#define BASE_MEMORY_REF_COUNTED_DELETE_ON_SEQUENCE_H_

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"

namespace base {

// A thread-safe reference-counted base for objects that must be destroyed on
// one sequence (they hold WeakPtrFactories, sequence-bound members, ...) but
// whose references travel to other sequences. The last Release() deletes the
// object in place when it happens on the owning sequence, and otherwise posts
// the deletion there. When that post fails (the sequence is shut down) the
// object is leaked rather than destroyed on the wrong sequence.
//
//   class Recorder : public base::RefCountedDeleteOnSequence<Recorder> {
//    public:
//     explicit Recorder(scoped_refptr<base::SequencedTaskRunner> owner)
//         : base::RefCountedDeleteOnSequence<Recorder>(std::move(owner)) {}
//    private:
//     friend class base::RefCountedDeleteOnSequence<Recorder>;
//     ~Recorder();
//   };
//
// Threading: AddRef()/Release() from any thread. Ownership: keeps a reference
// to the owning task runner.
template <class T>
class RefCountedDeleteOnSequence : public subtle::RefCountedThreadSafeBase {
 public:
  // `owning_task_runner` runs the sequence the object is destroyed on.
  explicit RefCountedDeleteOnSequence(scoped_refptr<SequencedTaskRunner> owning_task_runner)
      : owning_task_runner_(std::move(owning_task_runner)) {
    CHECK(owning_task_runner_);
  }
  RefCountedDeleteOnSequence(const RefCountedDeleteOnSequence&) = delete;
  RefCountedDeleteOnSequence& operator=(const RefCountedDeleteOnSequence&) = delete;

  void AddRef() const { subtle::RefCountedThreadSafeBase::AddRef(); }
  void Release() const {
    if (subtle::RefCountedThreadSafeBase::Release()) DestructOnSequence();
  }

 protected:
  ~RefCountedDeleteOnSequence() = default;

  SequencedTaskRunner* owning_sequenced_task_runner() { return owning_task_runner_.get(); }
  const SequencedTaskRunner* owning_sequenced_task_runner() const {
    return owning_task_runner_.get();
  }

 private:
  static void Delete(const T* object) { delete object; }

  void DestructOnSequence() const {
    const T* object = static_cast<const T*>(this);
    if (owning_task_runner_->RunsTasksInCurrentSequence()) {
      delete object;
      return;
    }
    // Keep the runner alive across the post: the object (and its reference
    // to the runner) may be gone as soon as the task runs.
    scoped_refptr<SequencedTaskRunner> runner = owning_task_runner_;
    runner->PostNonNestableTask(FROM_HERE, BindOnce(&RefCountedDeleteOnSequence::Delete, object));
  }

  const scoped_refptr<SequencedTaskRunner> owning_task_runner_;
};

}  // namespace base

#endif  // BASE_MEMORY_REF_COUNTED_DELETE_ON_SEQUENCE_H_
