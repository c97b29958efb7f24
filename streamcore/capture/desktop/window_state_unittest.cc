// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/window_state.h"

#include "base/memory/scoped_refptr.h"
#include "gtest/gtest.h"

namespace streamcore {
namespace {

TEST(WindowStateTest, OnlyANewTitleMarksTheWindowChanged) {
  auto state = base::MakeRefCounted<WindowState>(7, 1234, "xterm", "XTerm");
  state->SetWindowTitle("shell");
  EXPECT_TRUE(state->changed());
  state->ResetChanged();
  state->SetWindowTitle("shell");
  EXPECT_FALSE(state->changed());
  state->SetWindowTitle("shell ");
  EXPECT_TRUE(state->changed());
  EXPECT_EQ(state->window_title(), "shell ");
}

TEST(WindowStateTest, SizeNeverGoesBelowZeroAndExchangesTellThePast) {
  auto state = base::MakeRefCounted<WindowState>(7, 1234, "xterm", "XTerm");
  state->SetSize(-5, 300);
  EXPECT_EQ(state->width(), 0);
  EXPECT_EQ(state->height(), 300);
  EXPECT_FALSE(state->ExchangeFullscreen(true));
  EXPECT_TRUE(state->ExchangeFullscreen(true));
  EXPECT_EQ(state->ExchangeScreenId(9), 0);
  EXPECT_EQ(state->screen_id(), 9);
}

TEST(WindowStateTest, DumpNamesEveryField) {
  auto state = base::MakeRefCounted<WindowState>(7, 1234, "xterm", "XTerm");
  state->SetWindowTitle("shell");
  state->layer = 2;
  state->visible = true;
  EXPECT_EQ(state->DumpStateInfo(),
            "WindowState Info - ID: 7, PID: 1234, Process Name: xterm, Title: shell, "
            "Owner: XTerm, Layer: 2, Visible: true, Minimized: false, Fullscreen: false, "
            "Last Updated: 0, Screen ID: 0");
}

}  // namespace
}  // namespace streamcore
