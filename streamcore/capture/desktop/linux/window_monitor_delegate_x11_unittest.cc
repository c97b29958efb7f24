// Copyright Orvo Studio authors.
// Runs under its own Xvfb and openbox (tests/tools/with-display).
#include "streamcore/capture/desktop/linux/window_monitor_delegate_x11.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/test/task_environment.h"
#include "base/threading/platform_thread.h"
#include "gtest/gtest.h"
#include "streamcore/capture/desktop/linux/test/x11_test_util.h"

namespace streamcore {
namespace {

using test::Sync;
using test::Viewable;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

// Asks the delegate until `done` holds for the test window's state; the
// delegate reads the list again at most once a second.
template <typename Predicate>
scoped_refptr<WindowState> WaitForWindow(WindowMonitorDelegate& delegate,
                                         xcb_window_t window,
                                         Predicate done) {
  for (int i = 0; i < 200; ++i) {
    for (const scoped_refptr<WindowState>& state : delegate.GetAllWindows()) {
      if (state->id() == static_cast<int64_t>(window) && done(*state))
        return state;
    }
    base::PlatformThread::Sleep(base::Milliseconds(100));
  }
  return nullptr;
}

TEST(WindowMonitorDelegateX11Test, ListsManagedWindowsWithTitleClassProcessAndFullScreen) {
  base::test::TaskEnvironment environment;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(connection));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 400, 300, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  const std::string title = "Orvo monitor test";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_NAME"),
                      Atom(connection, "UTF8_STRING"), 8, title.size(), title.data());
  const char wm_class[] = "orvotest\0OrvoTest";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                      8, sizeof(wm_class), wm_class);
  const uint32_t pid = static_cast<uint32_t>(getpid());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_PID"),
                      XCB_ATOM_CARDINAL, 32, 1, &pid);
  // A map sent while the window manager is still taking over the screen can
  // be lost: send it again until the window shows.
  for (int i = 0; i < 300 && !Viewable(connection, window); ++i) {
    xcb_map_window(connection, window);
    xcb_flush(connection);
    base::PlatformThread::Sleep(base::Milliseconds(50));
  }

  WindowMonitorDelegateX11 delegate;
  scoped_refptr<WindowState> state =
      WaitForWindow(delegate, window, [](const WindowState& s) { return s.visible; });
  ASSERT_TRUE(state);
  EXPECT_EQ(state->window_title(), title);
  EXPECT_EQ(state->owner_name(), "OrvoTest");
  EXPECT_EQ(state->pid(), pid);
  EXPECT_FALSE(state->process_name().empty());
  EXPECT_FALSE(state->is_fullscreen());
  EXPECT_EQ(delegate.GetWindowChanges().added.size(), delegate.GetAllWindows().size());

  const std::string command = "wmctrl -i -r " + std::to_string(window) + " -b add,fullscreen";
  ASSERT_EQ(system(command.c_str()), 0);
  EXPECT_TRUE(
      WaitForWindow(delegate, window, [](const WindowState& s) { return s.is_fullscreen(); }));
  const WindowChanges changes = delegate.GetWindowChanges();
  ASSERT_EQ(changes.updated.size(), 1u);
  EXPECT_EQ(changes.updated[0]->id(), static_cast<int64_t>(window));

  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  for (int i = 0; i < 50 && delegate.GetWindowChanges().removed.empty(); ++i)
    base::PlatformThread::Sleep(base::Milliseconds(100));
  for (const scoped_refptr<WindowState>& listed : delegate.GetAllWindows())
    EXPECT_NE(listed->id(), static_cast<int64_t>(window));
  xcb_disconnect(connection);
}

}  // namespace
}  // namespace streamcore
