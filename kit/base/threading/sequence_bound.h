// Copyright Orvo Studio authors.
#ifndef BASE_THREADING_SEQUENCE_BOUND_H_
#define BASE_THREADING_SEQUENCE_BOUND_H_

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"

namespace base {

template <typename T>
class SequenceBound;

namespace internal {

template <typename T>
struct SequenceBoundTraits {
  using Value = T;
  static constexpr bool kWrapsUniquePtr = false;
};
template <typename T>
struct SequenceBoundTraits<std::unique_ptr<T>> {
  using Value = T;
  static constexpr bool kWrapsUniquePtr = true;
};

}  // namespace internal

// Owns an object of type T that lives on another sequence, and calls it there.
// The object is constructed, called and destroyed only by tasks posted to
// that sequence, in the order the calls were made here, so T itself needs no
// locking and may check its sequence.
//
//   base::SequenceBound<Encoder> encoder(encoder_runner, settings);
//   encoder.AsyncCall(&Encoder::Configure).WithArgs(bitrate);
//   encoder.AsyncCall(&Encoder::Flush).Then(
//       base::BindOnce(&Output::OnFlushed, weak_factory_.GetWeakPtr()));
//   encoder.Reset();  // Posts the destruction.
//
// AsyncCall(&T::Method) posts the call when the returned builder goes away
// (at the end of the statement). A method with parameters needs
// WithArgs(args...), whose values are copied or moved into the task. Then()
// (last) gets the result on the calling sequence, which must have a current
// default runner; the reply is dropped if the object's sequence never runs
// the call. Construction arguments, too, are copied or moved into the task.
//
// SequenceBound<std::unique_ptr<T>> takes an object already made (on any
// thread) and from then on treats it the same way.
//
// A SequenceBound<Derived> converts to a SequenceBound<Base>; destruction
// still destroys the Derived (no virtual destructor needed), as long as Base
// is not a virtual base.
//
// When the sequence is shut down, posted calls are dropped and the object may
// be leaked: it is never touched on another sequence.
//
// Threading: the handle is used on one sequence at a time (it is moved, not
// shared); the object only on its own. Ownership: owns the object; destroying
// or resetting the handle posts the object's destruction.
template <typename T>
class SequenceBound {
 public:
  using Traits = internal::SequenceBoundTraits<T>;
  using Value = typename Traits::Value;

  SequenceBound() = default;

  // Posts the construction of Value(args...) to `task_runner`.
  template <typename... Args>
    requires(!Traits::kWrapsUniquePtr)
  explicit SequenceBound(scoped_refptr<SequencedTaskRunner> task_runner, Args&&... args)
      : task_runner_(std::move(task_runner)) {
    CHECK(task_runner_) << "a SequenceBound needs a task runner";
    void* storage = ::operator new(sizeof(Value), std::align_val_t(alignof(Value)));
    // The address is fixed now; the object exists there once the posted
    // construction has run, which precedes every call posted after it.
    object_ = static_cast<Value*>(storage);
    storage_ = storage;
    destroy_ = &DestroyInPlace<Value>;
    task_runner_->PostTask(
        FROM_HERE,
        BindOnce(&ConstructInPlace<std::decay_t<Args>...>, storage, std::forward<Args>(args)...));
  }

  // Hands an existing object over to `task_runner`'s sequence.
  template <typename U>
    requires(Traits::kWrapsUniquePtr && std::is_convertible_v<U*, Value*>)
  SequenceBound(scoped_refptr<SequencedTaskRunner> task_runner, std::unique_ptr<U> value)
      : task_runner_(std::move(task_runner)) {
    CHECK(task_runner_) << "a SequenceBound needs a task runner";
    CHECK(value) << "a SequenceBound of a null object";
    U* raw = value.release();
    object_ = raw;
    storage_ = raw;
    destroy_ = &DeleteObject<U>;
  }

  SequenceBound(SequenceBound&& other) noexcept { TakeFrom(other); }
  template <typename From>
    requires(!std::is_same_v<From, T> &&
             std::is_convertible_v<typename SequenceBound<From>::Value*, Value*>)
  SequenceBound(SequenceBound<From>&& other) {  // NOLINT: upcasts like a pointer.
    TakeFrom(other);
  }
  SequenceBound& operator=(SequenceBound&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  template <typename From>
    requires(!std::is_same_v<From, T> &&
             std::is_convertible_v<typename SequenceBound<From>::Value*, Value*>)
  SequenceBound& operator=(SequenceBound<From>&& other) {
    Reset();
    TakeFrom(other);
    return *this;
  }
  SequenceBound(const SequenceBound&) = delete;
  SequenceBound& operator=(const SequenceBound&) = delete;

  ~SequenceBound() { Reset(); }

  // The builder of one call; see the class comment.
  template <typename R, typename Receiver, typename... Params>
  class AsyncCallBuilder;
  // What WithArgs() returns: a call with all its arguments.
  template <typename R>
  class BoundAsyncCallBuilder;

  template <typename R, typename C, typename... Params>
    requires std::is_base_of_v<C, Value>
  auto AsyncCall(R (C::*method)(Params...), const Location& location = Location::Current()) const {
    return AsyncCallBuilder<R, C*, Params...>(CheckedTaskRunner(), location,
                                              BindOnce(method, Unretained(static_cast<C*>(object_))));
  }
  template <typename R, typename C, typename... Params>
    requires std::is_base_of_v<C, Value>
  auto AsyncCall(R (C::*method)(Params...) const,
                 const Location& location = Location::Current()) const {
    return AsyncCallBuilder<R, const C*, Params...>(
        CheckedTaskRunner(), location,
        BindOnce(method, Unretained(static_cast<const C*>(object_))));
  }

  // Posts `callback` with a pointer (or reference) to the object.
  void PostTaskWithThisObject(OnceCallback<void(Value*)> callback,
                              const Location& location = Location::Current()) const {
    CheckedTaskRunner()->PostTask(location, BindOnce(std::move(callback), object_));
  }
  void PostTaskWithThisObject(OnceCallback<void(const Value&)> callback,
                              const Location& location = Location::Current()) const {
    CheckedTaskRunner()->PostTask(
        location, BindOnce([](OnceCallback<void(const Value&)> callback,
                              const Value* object) { std::move(callback).Run(*object); },
                           std::move(callback), static_cast<const Value*>(object_)));
  }

  // Posts the object's destruction; the handle is null afterwards.
  void Reset() {
    if (is_null()) return;
    task_runner_->PostTask(FROM_HERE, BindOnce(destroy_, storage_));
    Clear();
  }
  // Like Reset(); `callback` runs on the object's sequence right after the
  // object is destroyed.
  void ResetWithCallbackAfterDestruction(OnceClosure callback) {
    CHECK(!is_null()) << "ResetWithCallbackAfterDestruction() of a null SequenceBound";
    task_runner_->PostTask(FROM_HERE, BindOnce(
                                          [](void (*destroy)(void*), void* storage,
                                             OnceClosure callback) {
                                            destroy(storage);
                                            std::move(callback).Run();
                                          },
                                          destroy_, storage_, std::move(callback)));
    Clear();
  }

  bool is_null() const { return object_ == nullptr; }
  explicit operator bool() const { return !is_null(); }

 private:
  template <typename U>
  friend class SequenceBound;

  template <typename... Args>
  static void ConstructInPlace(void* storage, Args... args) {
    new (storage) Value(std::move(args)...);
  }
  template <typename U>
  static void DestroyInPlace(void* storage) {
    static_cast<U*>(storage)->~U();
    ::operator delete(storage, std::align_val_t(alignof(U)));
  }
  template <typename U>
  static void DeleteObject(void* object) {
    delete static_cast<U*>(object);
  }

  const scoped_refptr<SequencedTaskRunner>& CheckedTaskRunner() const {
    CHECK(!is_null()) << "call through a null SequenceBound";
    return task_runner_;
  }

  template <typename From>
  void TakeFrom(SequenceBound<From>& other) {
    task_runner_ = std::move(other.task_runner_);
    object_ = other.object_;  // Pointer conversion; Value is no virtual base.
    storage_ = other.storage_;
    destroy_ = other.destroy_;
    other.Clear();
  }

  void Clear() {
    task_runner_ = nullptr;
    object_ = nullptr;
    storage_ = nullptr;
    destroy_ = nullptr;
  }

  scoped_refptr<SequencedTaskRunner> task_runner_;
  Value* object_ = nullptr;
  // What `destroy_` is given: the allocation, which for a converted handle
  // may differ from `object_`.
  void* storage_ = nullptr;
  void (*destroy_)(void*) = nullptr;
};

template <typename T>
template <typename R, typename Receiver, typename... Params>
class SequenceBound<T>::AsyncCallBuilder {
 public:
  using Method = OnceCallback<R(Params...)>;

  AsyncCallBuilder(scoped_refptr<SequencedTaskRunner> task_runner, const Location& location,
                   Method method)
      : task_runner_(std::move(task_runner)), location_(location), method_(std::move(method)) {}
  AsyncCallBuilder(AsyncCallBuilder&&) noexcept = default;
  AsyncCallBuilder& operator=(AsyncCallBuilder&&) = delete;

  ~AsyncCallBuilder() {
    if (!method_) return;  // Consumed by WithArgs() or Then(), or moved from.
    if constexpr (sizeof...(Params) == 0) {
      PostCall(std::move(method_));
    } else {
      CHECK(false) << "AsyncCall() of a method that takes arguments needs WithArgs()";
    }
  }

  template <typename... Args>
  BoundAsyncCallBuilder<R> WithArgs(Args&&... args) && {
    static_assert(sizeof...(Params) > 0, "WithArgs() for a method that takes no arguments");
    static_assert(sizeof...(Args) == sizeof...(Params),
                  "WithArgs() needs exactly the arguments of the method");
    return BoundAsyncCallBuilder<R>(std::move(task_runner_), location_,
                                    BindOnce(std::move(method_), std::forward<Args>(args)...));
  }

  template <typename ReplyArg>
    requires(!std::is_void_v<R>)
  void Then(OnceCallback<void(ReplyArg)> reply) && {
    static_assert(sizeof...(Params) == 0, "call WithArgs() before Then()");
    BoundAsyncCallBuilder<R>(std::move(task_runner_), location_, std::move(method_))
        .Then(std::move(reply));
  }
  void Then(OnceClosure reply) &&
    requires std::is_void_v<R>
  {
    static_assert(sizeof...(Params) == 0, "call WithArgs() before Then()");
    BoundAsyncCallBuilder<R>(std::move(task_runner_), location_, std::move(method_))
        .Then(std::move(reply));
  }

 private:
  void PostCall(OnceCallback<R()> call) {
    BoundAsyncCallBuilder<R>(std::move(task_runner_), location_, std::move(call));
  }

  scoped_refptr<SequencedTaskRunner> task_runner_;
  const Location location_;
  Method method_;
};

template <typename T>
template <typename R>
class SequenceBound<T>::BoundAsyncCallBuilder {
 public:
  BoundAsyncCallBuilder(scoped_refptr<SequencedTaskRunner> task_runner, const Location& location,
                        OnceCallback<R()> call)
      : task_runner_(std::move(task_runner)), location_(location), call_(std::move(call)) {}
  BoundAsyncCallBuilder(BoundAsyncCallBuilder&&) noexcept = default;
  BoundAsyncCallBuilder& operator=(BoundAsyncCallBuilder&&) = delete;

  // Posts the call without a reply, dropping any result.
  ~BoundAsyncCallBuilder() {
    if (!call_) return;
    if constexpr (std::is_void_v<R>) {
      task_runner_->PostTask(location_, std::move(call_));
    } else {
      task_runner_->PostTask(
          location_, BindOnce([](OnceCallback<R()> call) { std::move(call).Run(); },
                              std::move(call_)));
    }
  }

  template <typename ReplyArg>
    requires(!std::is_void_v<R>)
  void Then(OnceCallback<void(ReplyArg)> reply) && {
    CHECK(reply) << "Then() with a null callback";
    task_runner_->PostTaskAndReplyWithResult(location_, std::move(call_), std::move(reply));
  }
  void Then(OnceClosure reply) &&
    requires std::is_void_v<R>
  {
    CHECK(reply) << "Then() with a null callback";
    task_runner_->PostTaskAndReply(location_, std::move(call_), std::move(reply));
  }

 private:
  scoped_refptr<SequencedTaskRunner> task_runner_;
  const Location location_;
  OnceCallback<R()> call_;
};

}  // namespace base

#endif  // BASE_THREADING_SEQUENCE_BOUND_H_
