// Copyright Orvo Studio authors.
#ifndef OQK_QT_FILENAME_TIME_FORMAT_H_
#define OQK_QT_FILENAME_TIME_FORMAT_H_

#include <string>

#include "base/time/time.h"

namespace oqk {

// `time` in local time as it appears in the names of crash copies of the
// session and of the log of a crashed run: "2024-03-07_at_02.05.09pm"
// (12-hour clock, 0 and 12 shown as 12). Safe in file names on every
// platform: no colons or separators.
std::string filename_time_format(base::Time time);

}  // namespace oqk

#endif  // OQK_QT_FILENAME_TIME_FORMAT_H_
