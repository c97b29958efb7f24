// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FILE_NAME_TIME_H_
#define STREAMCORE_FILE_NAME_TIME_H_

#include <string>

#include "base/time/time.h"

namespace streamcore {

// `time` in local time as it appears in the names of crash copies of the
// session and of the log of a crashed run: "2024-03-07_at_02.05.09pm"
// (12-hour clock, 0 and 12 shown as 12). Safe in file names on every
// platform: no colons or separators. `oqk::filename_time_format` is the same.
std::string FileNameTimeFormat(base::Time time);

}  // namespace streamcore

#endif  // STREAMCORE_FILE_NAME_TIME_H_
