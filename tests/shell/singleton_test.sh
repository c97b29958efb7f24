#!/usr/bin/env bash
# Whole-program tests of the single-instance guard of orvo-studio, under
# tests/tools/with-display:
#   singleton_test.sh ORVO_STUDIO second-launch  a later launch hands over and
#                                                leaves the logs alone
#   singleton_test.sh ORVO_STUDIO stale-lock     a dead owner's lock is taken
# Every file goes to a temporary directory; only the processes started here
# are stopped, by their pid.
set -u

orvo=$1
case_name=$2
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-singleton-test

data="$tmp/data"
run_args=(--data-path="$data" --persisted-data-path="$tmp/documents" --v=1)

start_first() {
  wait_until wmctrl -m || { fail "no window manager"; return 1; }
  "$orvo" "${run_args[@]}" > "$tmp/first.log" 2>&1 &
  pid=$!
  wait_until grep -q "Main window ready" "$tmp/first.log" ||
    { fail "no main window: $(cat "$tmp/first.log")"; return 1; }
}

# Closes the first instance's window and checks that it left no claim behind.
close_first() {
  local window status
  window=$(xdotool search --onlyvisible --name '^Orvo Studio$' | head -n1)
  [ -n "$window" ] || { fail "no visible main window"; return; }
  wmctrl -i -c "$window"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
  local link
  for link in SingletonLock SingletonSocket SingletonCookie; do
    [ -L "$data/$link" ] && fail "$link is left after exit"
  done
}

test_second_launch() {
  start_first || return
  [ "$(readlink "$data/SingletonLock")" = "$(hostname)-$pid" ] ||
    fail "lock names $(readlink "$data/SingletonLock"), not $(hostname)-$pid"

  # A later launch with a link and a script: it hands over and exits 0; the
  # first instance comes forward, gets the link and never runs the script.
  local status
  timeout 60 "$orvo" "${run_args[@]}" --exec-script="$tmp/steer.js" \
    "orvo://open/scene?token=secret" > "$tmp/second.log" 2>&1
  status=$?
  [ "$status" -eq 0 ] || fail "second launch: exit status $status: $(cat "$tmp/second.log")"
  grep -q "Main window ready" "$tmp/second.log" && fail "the second launch made its own window"
  wait_until grep -q "A later launch brought the main window forward" "$tmp/first.log" ||
    fail "the first instance did not come forward"
  wait_until grep -q "Opening link orvo://open/scene" "$tmp/first.log" ||
    fail "the forwarded link did not arrive"
  grep -q "token=secret" "$tmp/first.log" && fail "the link's query reached the log"
  grep -q "exec-script is not run by this instance" "$tmp/first.log" ||
    fail "the forwarded --exec-script was not dropped"
  kill -0 "$pid" 2>/dev/null || fail "the first instance is gone"
  # The second launch left the first one's logs alone: no crash log made of
  # a running instance's file, and no numbered file of its own; the first
  # instance still writes to its file 0.
  local leftovers
  leftovers=$(cd "$data" && ls OrvoStudio_CrashLog_*.log Browser_CrashLog_*.log \
    OrvoStudio_[1-9]*.log 2>/dev/null)
  [ -z "$leftovers" ] || fail "the second launch touched the logs: $leftovers"
  grep -q "A later launch brought the main window forward" "$data/OrvoStudio_0.log" ||
    fail "the first instance no longer writes OrvoStudio_0.log: $(ls "$data")"
  close_first
  [ "$(grep -c "Logging Initialized: " "$data/OrvoStudio_1.log")" -eq 1 ] ||
    fail "OrvoStudio_1.log is not the first instance's whole log"
}

test_stale_lock() {
  # The lock of a process that has ended, as a crash leaves it.
  mkdir -p "$data"
  local dead
  dead=$(sh -c 'echo $$')
  ln -s "$(hostname)-$dead" "$data/SingletonLock"
  ln -s "$tmp/gone/SingletonSocket" "$data/SingletonSocket"
  ln -s "12345" "$data/SingletonCookie"

  start_first || return
  [ "$(readlink "$data/SingletonLock")" = "$(hostname)-$pid" ] ||
    fail "the stale lock was not taken over: $(readlink "$data/SingletonLock")"
  [ -S "$(readlink "$data/SingletonSocket")" ] || fail "no socket behind SingletonSocket"
  close_first
}

case "$case_name" in
  second-launch) test_second_launch ;;
  stale-lock) test_stale_lock ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ]
