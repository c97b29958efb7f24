// Copyright Orvo Studio authors.
#include "streamcore/permissions.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/environment.h"
#include "base/functional/bind.h"
#include "base/test/scoped_command_line.h"

namespace streamcore::permissions {
namespace {

// Sets or clears DISPLAY for the test and puts the previous value back.
class ScopedDisplayVariable {
 public:
  explicit ScopedDisplayVariable(const char* value)
      : environment_(base::Environment::Create()),
        previous_(environment_->GetVar("DISPLAY")) {
    if (value)
      environment_->SetVar("DISPLAY", value);
    else
      environment_->UnSetVar("DISPLAY");
  }
  ScopedDisplayVariable(const ScopedDisplayVariable&) = delete;
  ScopedDisplayVariable& operator=(const ScopedDisplayVariable&) = delete;
  ~ScopedDisplayVariable() {
    if (previous_)
      environment_->SetVar("DISPLAY", *previous_);
    else
      environment_->UnSetVar("DISPLAY");
  }

 private:
  std::unique_ptr<base::Environment> environment_;
  std::optional<std::string> previous_;
};

TEST(ScreenCapturePermissionTest, AllowedWithADisplayUnlessRejectionsAreFaked) {
  const struct {
    const char* display;
    bool fake_rejected;
    bool allowed;
  } cases[] = {
      {":0", false, true},
      {"localhost:10.0", false, true},
      {":0", true, false},
      {"", false, false},
      {nullptr, false, false},
      {nullptr, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                 (c.fake_rejected ? " --fake-rejected-permissions" : ""));
    ScopedDisplayVariable display(c.display);
    base::test::ScopedCommandLine command_line;
    if (c.fake_rejected)
      command_line.GetProcessCommandLine()->AppendSwitch(kFakeRejectedPermissionsSwitch);
    EXPECT_EQ(IsScreenCaptureAllowed(), c.allowed);
    // With no prompt on this system, asking again gives the same answer.
    EXPECT_EQ(TryPromptUserForScreenCapture(), c.allowed);
    EXPECT_EQ(CheckIfCanCapture(/*prompt=*/false), c.allowed);
    EXPECT_EQ(CheckIfCanCapture(/*prompt=*/true), c.allowed);
  }
}

TEST(ScreenCapturePermissionTest, PromptsOnlyWhenAskedToAndNotYetAllowed) {
  const struct {
    bool allowed;
    bool prompt;
    bool prompt_answer;
    int expected_prompts;
    bool expected;
  } cases[] = {
      {true, false, false, 0, true},
      {true, true, false, 0, true},
      {false, false, true, 0, false},
      {false, true, true, 1, true},
      {false, true, false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowed " << c.allowed << ", prompt " << c.prompt
                                    << ", prompt answer " << c.prompt_answer);
    int prompts = 0;
    ScopedScreenCaptureAccessForTesting access(
        base::BindRepeating([](bool allowed) { return allowed; }, c.allowed),
        base::BindRepeating(
            [](int* prompts, bool answer) {
              ++*prompts;
              return answer;
            },
            &prompts, c.prompt_answer));
    EXPECT_EQ(CheckIfCanCapture(c.prompt), c.expected);
    EXPECT_EQ(prompts, c.expected_prompts);
  }
}

}  // namespace
}  // namespace streamcore::permissions
