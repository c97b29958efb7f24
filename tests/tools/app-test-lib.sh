# Shared by the whole-program test scripts (source it):
#   app_test_init NAME   a temporary directory in $tmp, removed on exit with
#                        the application under test ($pid, stopped by pid)
#   fail TEXT            records a failure ($failures counts them)
#   wait_until CMD...    waits up to 30 s for CMD to succeed while $pid lives
#   close_window         closes the main window as a user does and waits for
#                        $pid, which must exit with 0
# Only processes started by the test are ever stopped.

app_test_cleanup() {
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  [ -n "${tmp:-}" ] && rm -rf "$tmp"
}

app_test_init() {
  tmp=$(mktemp -d "/tmp/$1.XXXXXX")
  pid=
  failures=0
  trap app_test_cleanup EXIT
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

wait_until() {
  local deadline=$((SECONDS + 30))
  until "$@" >/dev/null 2>&1; do
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      return 1
    fi
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

close_window() {
  local window status
  window=$(xdotool search --onlyvisible --name '^Orvo Studio$' | head -n1)
  wmctrl -i -c "$window"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
}
