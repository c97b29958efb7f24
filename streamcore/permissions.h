// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PERMISSIONS_H_
#define STREAMCORE_PERMISSIONS_H_

// Whether the operating system lets this application capture the screen.
//
// On this system there is no screen-capture permission and no prompt: X11
// lets every client of the display read it. Capture is therefore allowed
// whenever there is an X display to capture (DISPLAY names one) and refused
// when there is none, or when --fake-rejected-permissions asks for the
// refused paths. "Prompting" asks the same question again; it never shows
// anything.
//
// Threading: any thread, as long as nobody changes the command line or the
// environment meanwhile. No state of its own.

#include "base/functional/callback.h"

namespace streamcore::permissions {

// Makes every OS permission (camera, microphone, screen) read as refused, so
// that the refused paths can be driven.
extern const char kFakeRejectedPermissionsSwitch[];

// Whether screen capture is allowed, without prompting.
bool IsScreenCaptureAllowed();

// Asks the user for the permission where the system has a prompt, and returns
// the answer; here the same as IsScreenCaptureAllowed().
bool TryPromptUserForScreenCapture();

// Whether screen capture is allowed; when it is not and `prompt` is true,
// prompts and returns the prompt's answer. Never prompts when capture is
// allowed already or `prompt` is false.
bool CheckIfCanCapture(bool prompt);

// While it lives, CheckIfCanCapture() asks `is_allowed` and `try_prompt`
// instead of the system: tests count prompts with it. One at a time; the
// test's main thread.
class ScopedScreenCaptureAccessForTesting {
 public:
  ScopedScreenCaptureAccessForTesting(base::RepeatingCallback<bool()> is_allowed,
                                      base::RepeatingCallback<bool()> try_prompt);
  ScopedScreenCaptureAccessForTesting(const ScopedScreenCaptureAccessForTesting&) = delete;
  ScopedScreenCaptureAccessForTesting& operator=(const ScopedScreenCaptureAccessForTesting&) =
      delete;
  ~ScopedScreenCaptureAccessForTesting();
};

}  // namespace streamcore::permissions

#endif  // STREAMCORE_PERMISSIONS_H_
