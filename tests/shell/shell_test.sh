#!/usr/bin/env bash
# Whole-program tests of orvo-studio's start-up and shutdown.
#   shell_test.sh ORVO_STUDIO vst-scan   the scanner role, without a display
#   shell_test.sh ORVO_STUDIO lifecycle  start, threads, idle, input, quit
#                                         (under tests/tools/with-display)
#   shell_test.sh ORVO_STUDIO quit-signals  SIGTERM, SIGINT, SIGHUP quit
#                                         cleanly; a second signal ends it
# Every file goes to a temporary directory; only the processes started here
# are stopped, by their pid.
set -u

orvo=$1
case_name=$2
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-shell-test

# The scanner role needs no display and makes no data directory; its status
# and message depend on the IPC channel it is given.
test_vst_scan() {
  local cases=(
    "255|No mojo platform channel handle found, VST service won't be connected. Current command line: |"
    "255|Named channel pipe find, name was empty|--mojo-platform-channel-handle="
    "1|VST plug-in scanning is not available in this build|--mojo-platform-channel-handle=orvo-scan-1"
    # The logged command line loses the crash-report key and a link's query.
    "255|Current command line: $orvo --type=vst-scan --crash-report-dsn=[FILTERED] orvo://open|--crash-report-dsn=https://s3cretkey@example.invalid/1 orvo://open?token=s3cret"
  )
  local entry expected_status expected_text extra status
  for entry in "${cases[@]}"; do
    IFS='|' read -r expected_status expected_text extra <<< "$entry"
    rm -rf "$tmp/home"
    mkdir -p "$tmp/home"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$tmp/home" \
      XDG_DATA_HOME="$tmp/home/share" XDG_CONFIG_HOME="$tmp/home/config" \
      "$orvo" --type=vst-scan $extra > "$tmp/out" 2>&1
    status=$?
    [ "$status" -eq "$expected_status" ] ||
      fail "vst-scan $extra: exit status $status, expected $expected_status"
    grep -qF "$expected_text" "$tmp/out" ||
      fail "vst-scan $extra: no \"$expected_text\" in: $(cat "$tmp/out")"
    grep -q "s3cret" "$tmp/out" && fail "vst-scan $extra: a secret reached the log: $(cat "$tmp/out")"
    [ -z "$(ls -A "$tmp/home")" ] ||
      fail "vst-scan $extra: wrote into the home directory: $(find "$tmp/home")"
  done
}

main_thread_ticks() {
  # utime + stime of the main thread, fields 14 and 15 (the command name has
  # no blanks here).
  awk '{ print $14 + $15 }' "/proc/$1/task/$1/stat"
}

test_lifecycle() {
  local data="$tmp/data" log="$tmp/log"
  # The window manager places the maximized window; it runs first.
  wait_until wmctrl -m || { fail "no window manager"; return; }
  # The program output is drawn at the canvas's frame rate whether or not
  # anyone watches; at one frame a second the idle measurement below sees
  # the dispatcher, not the drawing.
  mkdir -p "$tmp/documents"
  printf '{"user": {"version": 7, "horizontalSceneFrameRate": 1}}' > "$tmp/documents/prefs.json"
  # Without the sign-in overlay, whose view takes every press.
  "$orvo" --data-path="$data" --persisted-data-path="$tmp/documents" --v=1 --skip-login > "$log" 2>&1 &
  pid=$!

  wait_until grep -q "Main window ready" "$log" || { fail "no main window: $(cat "$log")"; return; }
  wait_until xdotool search --onlyvisible --name '^Orvo Studio$' ||
    { fail "the main window is not visible"; return; }
  local window
  window=$(xdotool search --onlyvisible --name '^Orvo Studio$' | head -n1)

  # Threads: the IO thread and the worker pool's foreground workers (names
  # are cut to 15 bytes by the system).
  local names processors expected_workers workers
  names=$(cat /proc/"$pid"/task/*/comm)
  grep -qx io_thread <<< "$names" || fail "no io_thread among: $names"
  processors=$(nproc)
  if [ "$processors" -lt 5 ]; then expected_workers=3; else expected_workers=$((processors - 1)); fi
  workers=$(grep -c '^streamcoreForeg' <<< "$names")
  [ "$workers" -eq "$expected_workers" ] ||
    fail "$workers foreground workers for $processors processors, expected $expected_workers"

  # Idle: the main thread's dispatcher waits in the kit's run loop and never
  # polls (the audio engine and the canvas render on threads of their own).
  # The one measurement of the suite, with a generous bound: under 5% of one
  # core.
  local hz before after
  hz=$(getconf CLK_TCK)
  before=$(main_thread_ticks "$pid")
  sleep 3
  after=$(main_thread_ticks "$pid")
  [ $(( (after - before) * 100 )) -lt $(( 3 * hz * 5 )) ] ||
    fail "idle main thread used $((after - before)) ticks in 3 s"

  # Input reaches QML: a click gives the window the keyboard, and the File
  # menu's Quit shortcut (an action of the root window) closes it, which
  # quits the application in the shutdown order. Sent again while waiting:
  # the first events may come before the window takes input.
  local quitting=0 attempt
  for attempt in 1 2 3 4 5; do
    xdotool mousemove --window "$window" 200 200 click 1
    xdotool key ctrl+q
    if wait_until_short grep -q "Shutdown: root window" "$log"; then quitting=1; break; fi
  done
  [ "$quitting" -eq 1 ] || fail "the Quit shortcut did not reach QML"

  local status
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
  expect_clean_shutdown "$log" "$data" "closing the window"
}

# expect_clean_shutdown LOG DATA WHAT: the run whose output is LOG went
# through every shutdown step in order and rotated its log in DATA.
expect_clean_shutdown() {
  local log=$1 data=$2 what=$3
  local expected="root window
QML engine
browser devices
browser service
application object
GUI application
process singleton
IO thread
platform
IPC support
crash reporting
at-exit handlers"
  local order
  order=$(sed -n 's/.*Shutdown: //p' "$log")
  [ "$order" = "$expected" ] || fail "$what: shutdown order:
$order"
  grep -q "Shutdown orvo session" "$log" || fail "$what: no \"Shutdown orvo session\""
  [ -d "$data" ] || fail "$what: no data directory"
  # A clean exit rotates this run's log to number 1.
  grep -q "Logging Initialized: " "$data/OrvoStudio_1.log" ||
    fail "$what: no log file in the data directory"
}

# Starts the application on the data directory $1 with its output in $2 and
# waits for its main window.
start_app() {
  "$orvo" --data-path="$1" --persisted-data-path="$tmp/documents" --v=1 --skip-login > "$2" 2>&1 &
  pid=$!
  wait_until grep -q "Main window ready" "$2" || { fail "no main window: $(cat "$2")"; return 1; }
}

# SIGTERM, SIGINT and SIGHUP quit through the normal shutdown; a second
# signal ends the process at once.
test_quit_signals() {
  wait_until wmctrl -m || { fail "no window manager"; return; }
  local signal status
  for signal in TERM INT HUP; do
    start_app "$tmp/data-$signal" "$tmp/log-$signal" || return
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status"
    grep -q "Received SIG$signal; quitting" "$tmp/log-$signal" || fail "SIG$signal: not logged"
    expect_clean_shutdown "$tmp/log-$signal" "$tmp/data-$signal" "SIG$signal"
  done

  # Both signals are pending when the process resumes: whichever comes first
  # is the quit request, the other ends the process before its shutdown
  # could run.
  start_app "$tmp/data-twice" "$tmp/log-twice" || return
  kill -STOP "$pid"
  kill -INT "$pid"
  kill -TERM "$pid"
  kill -CONT "$pid"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq $((128 + 2)) ] || [ "$status" -eq $((128 + 15)) ] ||
    fail "two signals: exit status $status, expected the end by SIGINT or SIGTERM"
  grep -q "Shutdown: at-exit handlers" "$tmp/log-twice" &&
    fail "two signals: the shutdown ran to its end"
}

wait_until_short() {
  local deadline=$((SECONDS + 3))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

case "$case_name" in
  vst-scan) test_vst_scan ;;
  lifecycle) test_lifecycle ;;
  quit-signals) test_quit_signals ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ]
