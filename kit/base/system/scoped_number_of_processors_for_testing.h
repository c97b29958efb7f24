// Copyright Orvo Studio authors.
#ifndef BASE_SYSTEM_SCOPED_NUMBER_OF_PROCESSORS_FOR_TESTING_H_
#define BASE_SYSTEM_SCOPED_NUMBER_OF_PROCESSORS_FOR_TESTING_H_

// Makes SysInfo::NumberOfProcessors() answer `count` for the lifetime of the
// object, then restores the real value. For tests that size thread pools
// for 4, 5 or 12 processors on whatever machine runs them. Does not nest
// (an inner scope's end removes the outer override too).
//
//   base::ScopedNumberOfProcessorsForTesting four(4);

#include "base/system/sys_info.h"

namespace base {

class ScopedNumberOfProcessorsForTesting {
 public:
  explicit ScopedNumberOfProcessorsForTesting(int count) {
    SysInfo::SetNumberOfProcessorsForTesting(count);
  }
  ScopedNumberOfProcessorsForTesting(const ScopedNumberOfProcessorsForTesting&) = delete;
  ScopedNumberOfProcessorsForTesting& operator=(const ScopedNumberOfProcessorsForTesting&) = delete;
  ~ScopedNumberOfProcessorsForTesting() { SysInfo::SetNumberOfProcessorsForTesting(0); }
};

}  // namespace base

#endif  // BASE_SYSTEM_SCOPED_NUMBER_OF_PROCESSORS_FOR_TESTING_H_
