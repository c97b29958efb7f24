// Copyright Orvo Studio authors.
#ifndef BASE_FUNCTIONAL_BIND_INTERNAL_H_
#define BASE_FUNCTIONAL_BIND_INTERNAL_H_

// The machinery behind BindOnce/BindRepeating. Nothing here is for direct use.

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "base/functional/callback_internal.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"

namespace base {

template <typename T>
class UnretainedWrapper {
 public:
  explicit UnretainedWrapper(T* p) : ptr_(p) {}
  T* get() const { return ptr_; }

 private:
  T* ptr_;
};

template <typename T>
class OwnedWrapper {
 public:
  explicit OwnedWrapper(T* p) : ptr_(p) {}
  explicit OwnedWrapper(std::unique_ptr<T> p) : ptr_(std::move(p)) {}
  T* get() const { return ptr_.get(); }

 private:
  std::unique_ptr<T> ptr_;
};

template <typename T>
class RetainedRefWrapper {
 public:
  explicit RetainedRefWrapper(scoped_refptr<T> p) : ptr_(std::move(p)) {}
  T* get() const { return ptr_.get(); }

 private:
  scoped_refptr<T> ptr_;
};

template <typename F>
struct IgnoreResultHelper {
  explicit IgnoreResultHelper(F f) : functor(std::move(f)) {}
  F functor;
};

namespace internal {

template <typename... T>
struct TypeList {};

template <size_t N, typename List>
struct DropTypeListItem;
template <typename... T>
struct DropTypeListItem<0, TypeList<T...>> {
  using Type = TypeList<T...>;
};
template <size_t N, typename First, typename... Rest>
  requires(N > 0)
struct DropTypeListItem<N, TypeList<First, Rest...>> {
  using Type = typename DropTypeListItem<N - 1, TypeList<Rest...>>::Type;
};

template <typename R, typename List>
struct MakeFunctionType;
template <typename R, typename... Args>
struct MakeFunctionType<R, TypeList<Args...>> {
  using Type = R(Args...);
};

template <typename Signature>
struct ExtractArgs;
template <typename R, typename... Args>
struct ExtractArgs<R(Args...)> {
  using Return = R;
  using Args_ = TypeList<Args...>;
};

// Pointer-like access to a method receiver.
template <typename T>
T* ReceiverPointer(T* p) {
  return p;
}
template <typename T>
T* ReceiverPointer(const scoped_refptr<T>& p) {
  return p.get();
}
template <typename T>
T* ReceiverPointer(const WeakPtr<T>& p) {
  return p.get();
}
template <typename T, typename D>
T* ReceiverPointer(const std::unique_ptr<T, D>& p) {
  return p.get();
}
template <typename T>
T* ReceiverPointer(std::reference_wrapper<T> r) {
  return &r.get();
}

template <typename F, typename = void>
struct FunctorTraits;

// Plain functions.
template <typename R, typename... P>
struct FunctorTraits<R (*)(P...)> {
  using RunType = R(P...);
  static constexpr bool kIsMethod = false;
  template <typename F, typename... A>
  static R Invoke(F&& f, A&&... a) {
    return f(std::forward<A>(a)...);
  }
};
template <typename R, typename... P>
struct FunctorTraits<R (*)(P...) noexcept> : FunctorTraits<R (*)(P...)> {};

// Methods, with the receiver as the first argument.
template <typename R, typename C, typename... P>
struct FunctorTraits<R (C::*)(P...)> {
  using RunType = R(C*, P...);
  static constexpr bool kIsMethod = true;
  template <typename M, typename Receiver, typename... A>
  static R Invoke(M method, Receiver&& receiver, A&&... a) {
    return (ReceiverPointer(receiver)->*method)(std::forward<A>(a)...);
  }
};
template <typename R, typename C, typename... P>
struct FunctorTraits<R (C::*)(P...) const> : FunctorTraits<R (C::*)(P...)> {
  using RunType = R(const C*, P...);
};
template <typename R, typename C, typename... P>
struct FunctorTraits<R (C::*)(P...) noexcept> : FunctorTraits<R (C::*)(P...)> {};
template <typename R, typename C, typename... P>
struct FunctorTraits<R (C::*)(P...) const noexcept> : FunctorTraits<R (C::*)(P...) const> {};

// Callable objects (lambdas) with one non-template call operator.
template <typename Signature>
struct CallOperatorSignature;
template <typename R, typename C, typename... P>
struct CallOperatorSignature<R (C::*)(P...)> {
  using Type = R(P...);
};
template <typename R, typename C, typename... P>
struct CallOperatorSignature<R (C::*)(P...) const> {
  using Type = R(P...);
};
template <typename R, typename C, typename... P>
struct CallOperatorSignature<R (C::*)(P...) noexcept> {
  using Type = R(P...);
};
template <typename R, typename C, typename... P>
struct CallOperatorSignature<R (C::*)(P...) const noexcept> {
  using Type = R(P...);
};

template <typename F>
struct FunctorTraits<F, std::void_t<decltype(&F::operator())>> {
  using RunType = typename CallOperatorSignature<decltype(&F::operator())>::Type;
  static constexpr bool kIsMethod = false;
  template <typename Fn, typename... A>
  static decltype(auto) Invoke(Fn&& f, A&&... a) {
    return std::forward<Fn>(f)(std::forward<A>(a)...);
  }
};

// Callbacks as functors: binding arguments to a callback curries it.
template <typename R, typename... P>
struct FunctorTraits<OnceCallback<R(P...)>> {
  using RunType = R(P...);
  static constexpr bool kIsMethod = false;
  template <typename C, typename... A>
  static R Invoke(C&& cb, A&&... a) {
    return std::move(cb).Run(std::forward<A>(a)...);
  }
};
template <typename R, typename... P>
struct FunctorTraits<RepeatingCallback<R(P...)>> {
  using RunType = R(P...);
  static constexpr bool kIsMethod = false;
  template <typename C, typename... A>
  static R Invoke(C&& cb, A&&... a) {
    return std::forward<C>(cb).Run(std::forward<A>(a)...);
  }
};

template <typename F>
struct FunctorTraits<IgnoreResultHelper<F>> {
  using Inner = FunctorTraits<F>;
  using RunType =
      typename MakeFunctionType<void, typename ExtractArgs<typename Inner::RunType>::Args_>::Type;
  static constexpr bool kIsMethod = Inner::kIsMethod;
  template <typename H, typename... A>
  static void Invoke(H&& helper, A&&... a) {
    Inner::Invoke(std::forward<H>(helper).functor, std::forward<A>(a)...);
  }
};

template <typename T>
struct IsWeakPtr : std::false_type {};
template <typename T>
struct IsWeakPtr<WeakPtr<T>> : std::true_type {};

template <typename T>
struct IsOnceCallback : std::false_type {};
template <typename S>
struct IsOnceCallback<OnceCallback<S>> : std::true_type {};

template <typename T>
struct IsCallback : std::false_type {};
template <typename S>
struct IsCallback<OnceCallback<S>> : std::true_type {};
template <typename S>
struct IsCallback<RepeatingCallback<S>> : std::true_type {};

// How a stored bound value reaches the callee.
template <bool kMove, typename T>
decltype(auto) Unwrap(T& stored) {
  if constexpr (kMove)
    return std::move(stored);
  else
    return static_cast<T&>(stored);
}
template <bool kMove, typename T>
T* Unwrap(UnretainedWrapper<T>& w) {
  return w.get();
}
template <bool kMove, typename T>
T* Unwrap(OwnedWrapper<T>& w) {
  return w.get();
}
template <bool kMove, typename T>
T* Unwrap(RetainedRefWrapper<T>& w) {
  return w.get();
}
template <bool kMove, typename T>
T& Unwrap(std::reference_wrapper<T>& w) {
  return w.get();
}

template <bool kIsOnce, typename Functor, typename BoundTuple, typename R, typename UnboundList>
class BindState;

// A state made by BindOnce moves its bound values into the one call. A state
// made by BindRepeating never does, even when run through a OnceCallback that
// was converted from a RepeatingCallback: other copies still share it.
template <bool kIsOnce, typename Functor, typename... Bound, typename R, typename... Unbound>
class BindState<kIsOnce, Functor, std::tuple<Bound...>, R, TypeList<Unbound...>> final
    : public Invoker<R, Unbound...> {
 public:
  using Traits = FunctorTraits<Functor>;
  static constexpr bool kIsWeakMethod = [] {
    if constexpr (Traits::kIsMethod && sizeof...(Bound) > 0) {
      return IsWeakPtr<std::tuple_element_t<0, std::tuple<Bound...>>>::value;
    } else {
      return false;
    }
  }();
  static_assert(!kIsWeakMethod || std::is_void_v<R>,
                "a method bound to a WeakPtr must return void: its call may be dropped");

  template <typename F, typename... B>
  explicit BindState(F&& f, B&&... b)
      : functor_(std::forward<F>(f)), bound_(std::forward<B>(b)...) {}

  bool IsCancelled() const override {
    if constexpr (kIsWeakMethod) {
      return !std::get<0>(bound_);
    } else if constexpr (IsCallback<Functor>::value) {
      return functor_.IsCancelled();
    } else {
      return false;
    }
  }
  bool MaybeValid() const override {
    if constexpr (kIsWeakMethod) {
      return std::get<0>(bound_).MaybeValid();
    } else if constexpr (IsCallback<Functor>::value) {
      return functor_.MaybeValid();
    } else {
      return true;
    }
  }

  R RunOnce(Unbound&&... u) override {
    return Call<kIsOnce>(std::index_sequence_for<Bound...>{}, std::forward<Unbound>(u)...);
  }
  R RunRepeating(Unbound&&... u) override {
    if constexpr (kIsOnce) {
      // Only a OnceCallback holds a once-state, and it runs it through RunOnce().
      ::logging::HandleFatalMessage(__FILE__, __LINE__, "a once-state ran as repeating");
    } else {
      return Call<false>(std::index_sequence_for<Bound...>{}, std::forward<Unbound>(u)...);
    }
  }

 private:
  template <bool kMove, size_t... I>
  R Call(std::index_sequence<I...>, Unbound&&... u) {
    if constexpr (kIsWeakMethod) {
      if (!std::get<0>(bound_)) return;
    }
    if constexpr (kMove) {
      return static_cast<R>(Traits::Invoke(std::move(functor_), Unwrap<true>(std::get<I>(bound_))...,
                                           std::forward<Unbound>(u)...));
    } else {
      return static_cast<R>(Traits::Invoke(functor_, Unwrap<false>(std::get<I>(bound_))...,
                                           std::forward<Unbound>(u)...));
    }
  }

  Functor functor_;
  std::tuple<Bound...> bound_;
};

template <template <typename> class CallbackT, typename F, typename... B>
auto MakeCallback(F&& f, B&&... bound) {
  using Functor = std::decay_t<F>;
  using Traits = FunctorTraits<Functor>;
  using Extract = ExtractArgs<typename Traits::RunType>;
  using R = typename Extract::Return;
  using Unbound = typename DropTypeListItem<sizeof...(B), typename Extract::Args_>::Type;
  using Signature = typename MakeFunctionType<R, Unbound>::Type;
  using Callback = CallbackT<Signature>;
  using State = BindState<std::is_same_v<Callback, OnceCallback<Signature>>, Functor,
                          std::tuple<std::decay_t<B>...>, R, Unbound>;
  return Callback(scoped_refptr<typename Callback::InvokerType>(
      new State(std::forward<F>(f), std::forward<B>(bound)...)));
}

// first.Then(then): runs `first`, hands its result (if any) to `then`.
template <template <typename> class CallbackT, typename First, typename Then>
auto ChainCallbacks(First&& first, Then&& then) {
  using FirstT = std::decay_t<First>;
  using ThenT = std::decay_t<Then>;
  using Extract = ExtractArgs<typename FirstT::RunType>;
  using R1 = typename Extract::Return;
  using R2 = typename ThenT::ResultType;
  return [&]<typename... Args>(TypeList<Args...>) {
    auto chained = [](FirstT f, ThenT t, Args... args) -> R2 {
      if constexpr (std::is_void_v<R1>) {
        std::move(f).Run(std::forward<Args>(args)...);
        return std::move(t).Run();
      } else {
        return std::move(t).Run(std::move(f).Run(std::forward<Args>(args)...));
      }
    };
    return MakeCallback<CallbackT>(chained, std::forward<First>(first), std::forward<Then>(then));
  }(typename Extract::Args_{});
}

}  // namespace internal
}  // namespace base

#endif  // BASE_FUNCTIONAL_BIND_INTERNAL_H_
