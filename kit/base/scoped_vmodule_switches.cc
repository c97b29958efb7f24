// Copyright Orvo Studio authors.
#include "base/scoped_vmodule_switches.h"

#include <memory>

#include "base/check.h"
#include "base/logging_internal.h"
#include "base/vlog.h"

namespace logging {

ScopedVmoduleSwitches::ScopedVmoduleSwitches() = default;

ScopedVmoduleSwitches::~ScopedVmoduleSwitches() {
  if (scoped_vlog_info_)
    internal::ReplaceVlogInfo(scoped_vlog_info_, previous_vlog_info_);
}

void ScopedVmoduleSwitches::InitWithSwitches(std::string_view vmodule_switch) {
  CHECK(!scoped_vlog_info_) << "InitWithSwitches() called twice";
  previous_vlog_info_ = internal::GetVlogInfo();
  std::unique_ptr<VlogInfo> info = previous_vlog_info_
                                       ? previous_vlog_info_->WithSwitches(vmodule_switch)
                                       : std::make_unique<VlogInfo>("", vmodule_switch);
  // The switches here are our own constants, never user input.
  DCHECK(info->errors().empty()) << info->errors().front();
  scoped_vlog_info_ = internal::KeepVlogInfo(std::move(info));
  internal::ReplaceVlogInfo(previous_vlog_info_, scoped_vlog_info_);
}

}  // namespace logging
