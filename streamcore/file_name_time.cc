// Copyright Orvo Studio authors.
#include "streamcore/file_name_time.h"

#include "absl/strings/str_format.h"

namespace streamcore {

std::string FileNameTimeFormat(base::Time time) {
  base::Time::Exploded exploded;
  time.LocalExplode(&exploded);
  const int hour12 = exploded.hour % 12 == 0 ? 12 : exploded.hour % 12;
  return absl::StrFormat("%04d-%02d-%02d_at_%02d.%02d.%02d%s", exploded.year, exploded.month,
                         exploded.day_of_month, hour12, exploded.minute, exploded.second,
                         exploded.hour < 12 ? "am" : "pm");
}

}  // namespace streamcore
