// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/threading.h"

#include "base/check.h"
#include "streamcore/webaudio/wtf/thread_specific.h"
#include "streamcore/webaudio/wtf/wtf.h"

namespace WTF {

ThreadSpecific<Threading>* Threading::static_data_ = nullptr;

// static
void Threading::Initialize() {
  CHECK(!static_data_) << "!static_data_";
  static_data_ = new ThreadSpecific<Threading>();
  Current();
}

// static
bool Threading::IsInitialized() {
  return static_data_ != nullptr;
}

// static
Threading& Threading::Current() {
  CHECK(static_data_) << "Threading::Initialize";
  return *static_data_->Get();
}

// static
bool Threading::HasRecordForCurrentThread() {
  return static_data_ && static_data_->IsSet();
}

Threading::Threading() : thread_id_(CurrentThread()) {}

}  // namespace WTF
