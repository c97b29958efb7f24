// Copyright Orvo Studio authors.
#include "streamcore/capture/video/power_line_frequency.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace streamcore {

namespace {

constexpr std::string_view kZoneInfoDir = "/usr/share/zoneinfo/";

// Countries whose mains run at 60 Hz (or mostly do).
constexpr std::array<std::string_view, 44> kCountriesUsing60Hz = {
    "AI", "AO", "AS", "AW", "AZ", "BM", "BR", "BS", "BZ", "CA", "CO", "CR", "CU", "DO", "EC",
    "FM", "GT", "GU", "GY", "HN", "HT", "JP", "KN", "KR", "KY", "MS", "MX", "NI", "PA", "PE",
    "PF", "PH", "PR", "PW", "SA", "SR", "SV", "TT", "TW", "UM", "US", "VG", "VI", "VE",
};

// The canonical zone name ("Asia/Tokyo") of `name`, following the zone
// database's links ("Japan"). Names leading outside the database are refused.
std::string CanonicalZoneName(std::string name) {
  if (!name.empty() && name.front() == ':')
    name.erase(0, 1);
  if (!name.empty() && name.front() == '/') {
    if (!name.starts_with(kZoneInfoDir))
      return {};
    name.erase(0, kZoneInfoDir.size());
  }
  if (name.empty() || name.find("..") != std::string::npos)
    return {};
  std::error_code error;
  const auto resolved =
      std::filesystem::canonical(std::filesystem::path(kZoneInfoDir) / name, error);
  if (error)
    return name;
  const std::string text = resolved.string();
  if (!text.starts_with(kZoneInfoDir))
    return name;
  return text.substr(kZoneInfoDir.size());
}

std::string CurrentZoneName() {
  if (const char* tz = getenv("TZ"); tz && *tz)
    return CanonicalZoneName(tz);
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/etc/localtime", error);
  if (error)
    return {};
  return CanonicalZoneName(
      std::filesystem::weakly_canonical(std::filesystem::path("/etc") / target, error).string());
}

}  // namespace

std::string CountryCodeForCurrentTimeZone() {
  const std::string zone = CurrentZoneName();
  if (zone.empty())
    return {};
  // Lines: country code, coordinates, zone name, optional comment.
  std::ifstream table(std::string(kZoneInfoDir) + "zone.tab");
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line.front() == '#')
      continue;
    const size_t first_tab = line.find('\t');
    const size_t second_tab = line.find('\t', first_tab + 1);
    if (first_tab == std::string::npos || second_tab == std::string::npos)
      continue;
    const size_t end = line.find('\t', second_tab + 1);
    if (line.compare(second_tab + 1, end - second_tab - 1, zone) == 0)
      return line.substr(0, first_tab);
  }
  return {};
}

int GetPowerLineFrequencyForLocation() {
  const std::string country = CountryCodeForCurrentTimeZone();
  if (country.empty())
    return 0;
  const bool uses_60hz = std::find(kCountriesUsing60Hz.begin(), kCountriesUsing60Hz.end(),
                                   country) != kCountriesUsing60Hz.end();
  return uses_60hz ? 60 : 50;
}

int GetPowerLineFrequency(const VideoCaptureParams& params) {
  if (params.power_line_frequency == PowerLineFrequency::k50Hz ||
      params.power_line_frequency == PowerLineFrequency::k60Hz) {
    return static_cast<int>(params.power_line_frequency);
  }
  return GetPowerLineFrequencyForLocation();
}

}  // namespace streamcore
