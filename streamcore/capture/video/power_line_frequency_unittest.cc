// Copyright Orvo Studio authors.
#include "streamcore/capture/video/power_line_frequency.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include "gtest/gtest.h"

namespace streamcore {
namespace {

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = getenv("TZ"))
      old_ = old;
    setenv("TZ", zone, 1);
  }
  ~ScopedTimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
  }

 private:
  std::optional<std::string> old_;
};

TEST(PowerLineFrequencyTest, LocationFollowsTheTimeZonesCountry) {
  const std::pair<const char*, int> cases[] = {
      {"Asia/Tokyo", 60},      {":Asia/Tokyo", 60},      {"Japan", 60}, {"America/New_York", 60},
      {"Europe/Berlin", 50},   {"Australia/Sydney", 50}, {"UTC", 0},    {"Nowhere/Else", 0},
      {"../../etc/passwd", 0},
  };
  for (const auto& [zone, hertz] : cases) {
    ScopedTimeZone tz(zone);
    EXPECT_EQ(GetPowerLineFrequencyForLocation(), hertz) << zone;
  }
}

TEST(PowerLineFrequencyTest, RequestedFrequencyWinsOverTheLocation) {
  ScopedTimeZone tz("Asia/Tokyo");
  VideoCaptureParams params;
  params.power_line_frequency = PowerLineFrequency::k50Hz;
  EXPECT_EQ(GetPowerLineFrequency(params), 50);
  params.power_line_frequency = PowerLineFrequency::kDefault;
  EXPECT_EQ(GetPowerLineFrequency(params), 60);
}

}  // namespace
}  // namespace streamcore
