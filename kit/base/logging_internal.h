// Copyright Orvo Studio authors.
#ifndef BASE_LOGGING_INTERNAL_H_
#define BASE_LOGGING_INTERNAL_H_

// Shared between logging.cc and scoped_vmodule_switches.cc; not for use
// elsewhere. The verbose settings in force are one pointer that VLOG reads
// without a lock; every settings object ever installed is kept until the
// process exits, so a reader on another thread never sees freed memory. They
// are few (one per InitLogging or scoped override) and small.

#include <memory>

namespace logging {

class VlogInfo;

namespace internal {

const VlogInfo* GetVlogInfo();
// Takes `info` into the keep-forever list and returns it.
const VlogInfo* KeepVlogInfo(std::unique_ptr<VlogInfo> info);
// Installs `desired` only if `expected` is still installed.
void ReplaceVlogInfo(const VlogInfo* expected, const VlogInfo* desired);
// Installs `info` unconditionally.
void SetVlogInfo(const VlogInfo* info);

}  // namespace internal
}  // namespace logging

#endif  // BASE_LOGGING_INTERNAL_H_
