// Copyright Orvo Studio authors.
#include "streamcore/permissions.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/check.h"
#include "base/command_line.h"
#include "base/environment.h"
#include "base/logging.h"

namespace streamcore::permissions {

namespace {

struct ScreenCaptureAccess {
  base::RepeatingCallback<bool()> is_allowed;
  base::RepeatingCallback<bool()> try_prompt;
};

// Null unless a test has replaced the system's answers.
ScreenCaptureAccess* g_access_for_testing = nullptr;

}  // namespace

const char kFakeRejectedPermissionsSwitch[] = "fake-rejected-permissions";

bool IsScreenCaptureAllowed() {
  if (base::CommandLine::ForCurrentProcess()->HasSwitch(kFakeRejectedPermissionsSwitch))
    return false;
  // The capturer is an X11 client; without a display there is nothing it may
  // read, which the capture layers should hear as "not allowed" rather than
  // as a failure halfway through starting.
  const std::optional<std::string> display = base::Environment::Create()->GetVar("DISPLAY");
  return display.has_value() && !display->empty();
}

bool TryPromptUserForScreenCapture() {
  VLOG(1) << "Screen capture needs no permission prompt on this system";
  return IsScreenCaptureAllowed();
}

bool CheckIfCanCapture(bool prompt) {
  const bool allowed = g_access_for_testing ? g_access_for_testing->is_allowed.Run()
                                            : IsScreenCaptureAllowed();
  if (allowed || !prompt)
    return allowed;
  return g_access_for_testing ? g_access_for_testing->try_prompt.Run()
                              : TryPromptUserForScreenCapture();
}

ScopedScreenCaptureAccessForTesting::ScopedScreenCaptureAccessForTesting(
    base::RepeatingCallback<bool()> is_allowed,
    base::RepeatingCallback<bool()> try_prompt) {
  CHECK(!g_access_for_testing) << "one screen-capture access override at a time";
  CHECK(is_allowed);
  CHECK(try_prompt);
  g_access_for_testing = new ScreenCaptureAccess{std::move(is_allowed), std::move(try_prompt)};
}

ScopedScreenCaptureAccessForTesting::~ScopedScreenCaptureAccessForTesting() {
  delete g_access_for_testing;
  g_access_for_testing = nullptr;
}

}  // namespace streamcore::permissions
