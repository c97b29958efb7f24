#!/usr/bin/env bash
# Whole-program tests of the log files orvo-studio leaves in its data
# directory: numbering over clean runs, crash logs after a kill, and the
# logging switches. Run under tests/tools/with-display:
#   log_files_test.sh ORVO_STUDIO rotation   3 and 12 clean runs, kill -9
#   log_files_test.sh ORVO_STUDIO switches   --disable-file-logging,
#                                            --log-file, --enable-logging, --v
# Every file goes to a temporary directory; only the processes started here
# are stopped, by their pid.
set -u

orvo=$1
case_name=$2
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-log-test

# Starts the application with the data directory $data and any further
# arguments, its standard error in $tmp/stderr, and waits for its window.
start() {
  "$orvo" --data-path="$data" --persisted-data-path="$tmp/documents" "$@" > "$tmp/stderr" 2>&1 &
  pid=$!
  wait_until grep -q "Main window ready" "$tmp/stderr" || { fail "no main window: $(cat "$tmp/stderr")"; return 1; }
  wait_until xdotool search --onlyvisible --name '^Orvo Studio$' || { fail "no visible window"; return 1; }
}

clean_run() { start "$@" && close_window; }

# The numbered application logs in $data, one name a line, in order.
numbered_logs() {
  (cd "$data" && ls OrvoStudio_[0-9]*.log 2>/dev/null | sort -t_ -k2 -n)
}

expect_numbered() {
  local expected=$1 what=$2 actual
  actual=$(numbered_logs | tr '\n' ' ')
  [ "$actual" = "$expected" ] || fail "$what: numbered logs are '$actual', expected '$expected'"
}

test_rotation() {
  data="$tmp/data"
  wait_until wmctrl -m || { fail "no window manager"; return; }

  local run
  for run in 1 2 3; do clean_run || return; done
  expect_numbered "OrvoStudio_1.log OrvoStudio_2.log OrvoStudio_3.log " "after 3 clean runs"
  for run in 4 5 6 7 8 9 10 11 12; do clean_run || return; done
  expect_numbered "$(printf 'OrvoStudio_%d.log ' 1 2 3 4 5 6 7 8 9 10)" "after 12 clean runs"
  # Each file is one run's whole log, closed by the exit rotation.
  local n
  for n in 1 10; do
    [ "$(grep -c "Logging Initialized: " "$data/OrvoStudio_$n.log")" -eq 1 ] ||
      fail "OrvoStudio_$n.log does not hold exactly one run"
    grep -q "Log rotation near complete" "$data/OrvoStudio_$n.log" ||
      fail "OrvoStudio_$n.log was not closed by the exit rotation"
  done

  # A killed run leaves its file 0; the next start keeps it as a crash log
  # named after its last change, and the numbered series is untouched.
  start || return
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=
  [ -f "$data/OrvoStudio_0.log" ] || { fail "no OrvoStudio_0.log after kill -9"; return; }
  local stamp crash_log
  stamp=$(date -r "$data/OrvoStudio_0.log" +%Y-%m-%d_at_%I.%M.%S%p | tr 'APM' 'apm')
  crash_log="$data/OrvoStudio_CrashLog_$stamp.log"
  cp "$data/OrvoStudio_0.log" "$tmp/killed.log"
  clean_run || return
  [ -f "$crash_log" ] || fail "no $(basename "$crash_log") in: $(ls "$data")"
  cmp -s "$crash_log" "$tmp/killed.log" || fail "the crash log is not the killed run's log"
  expect_numbered "$(printf 'OrvoStudio_%d.log ' 1 2 3 4 5 6 7 8 9 10)" "after the crash and a clean run"
}

test_switches() {
  wait_until wmctrl -m || { fail "no window manager"; return; }

  # No file at all in the data directory.
  data="$tmp/disabled"
  clean_run --disable-file-logging || return
  [ -z "$(cd "$data" && ls ./*.log 2>/dev/null)" ] ||
    fail "--disable-file-logging left: $(ls "$data")"

  # An explicit log file replaces the rotated ones (and the default verbose
  # level that comes with them: --v=1 lets the window's message through).
  data="$tmp/explicit"
  clean_run --log-file="$tmp/explicit.log" --v=1 || return
  grep -q "Main window ready" "$tmp/explicit.log" || fail "--log-file: the named file has no log"
  [ -z "$(cd "$data" && ls ./*.log 2>/dev/null)" ] || fail "--log-file also wrote: $(ls "$data")"

  # Standard error carries the log beside the file.
  data="$tmp/console"
  clean_run --enable-logging || return
  grep -q "Logging Initialized: " "$tmp/stderr" || fail "--enable-logging: nothing on standard error"
  grep -q "Log rotation complete. Elapsed Time: " "$tmp/stderr" ||
    fail "--enable-logging: the last rotation line did not reach standard error"
  grep -q "Logging Initialized: " "$data/OrvoStudio_1.log" || fail "--enable-logging: no log file"

  # Verbose messages reach the file without --v (the start-up path has no
  # level 2 message of its own: the unit tests check the level itself);
  # --v=0 turns them off.
  data="$tmp/verbose"
  clean_run || return
  grep -q "VERBOSE1:.*Main window ready" "$data/OrvoStudio_1.log" ||
    fail "no verbose message in the file by default"
  data="$tmp/quiet"
  "$orvo" --data-path="$data" --persisted-data-path="$tmp/documents" --v=0 > "$tmp/stderr" 2>&1 &
  pid=$!
  wait_until xdotool search --onlyvisible --name '^Orvo Studio$' || { fail "--v=0: no window"; return; }
  close_window
  grep -q "Logging Initialized: " "$data/OrvoStudio_1.log" || fail "--v=0: no log file"
  ! grep -q "VERBOSE" "$data/OrvoStudio_1.log" || fail "--v=0: a verbose message reached the file"
}

case "$case_name" in
  rotation) test_rotation ;;
  switches) test_switches ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ]
