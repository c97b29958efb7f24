// Copyright Orvo Studio authors.
#include "oqk/qt/filename_time_format.h"

#include "streamcore/file_name_time.h"

namespace oqk {

std::string filename_time_format(base::Time time) {
  return streamcore::FileNameTimeFormat(time);
}

}  // namespace oqk
