# Whole-program harness: runs the built orvo-studio with a start-up script in
# temporary data folders and checks what it left. Sourced by the case
# scripts of this folder (and of later ones); they call, in order:
#   harness_init ORVO_STUDIO          temporary folders, cleanup on exit
#   harness_run SCRIPT_TEXT [ARGS]    writes q.js, runs the program with
#                                     --exec-script=q.js, waits for its exit
#   expect_status, expect_log, expect_no_log, expect_file, expect_no_file
#   harness_finish                    the exit status of the case script
# Only the process started here is stopped, by its pid. The display is the
# caller's (run the case under tests/tools/with-display).

harness_orvo=
harness_tmp=
harness_pid=
harness_status=
harness_failures=0
# Data folder (log file, crash monitor's record) and documents folder.
HARNESS_DATA=
HARNESS_DOCUMENTS=
# How long a run may take before it counts as hung: the script starts 2 s
# after the main window.
HARNESS_EXIT_LIMIT=${HARNESS_EXIT_LIMIT:-30}

harness_cleanup() {
  if [ -n "$harness_pid" ] && kill -0 "$harness_pid" 2>/dev/null; then
    kill -KILL "$harness_pid" 2>/dev/null
    wait "$harness_pid" 2>/dev/null
  fi
  [ -n "$harness_tmp" ] && rm -rf "$harness_tmp"
}

harness_init() {
  harness_orvo=$1
  harness_tmp=$(mktemp -d /tmp/orvo-session-test.XXXXXX)
  trap harness_cleanup EXIT
  HARNESS_DATA="$harness_tmp/data"
  HARNESS_DOCUMENTS="$harness_tmp/documents"
}

fail() {
  echo "FAIL: $*" >&2
  harness_failures=$((harness_failures + 1))
}

# harness_run SCRIPT_TEXT [EXTRA_ARGS...]: the program's own output goes to
# $harness_tmp/output; its exit status to $harness_status (empty when it was
# stopped for taking longer than the limit).
harness_run() {
  local script=$1
  shift
  printf '%s\n' "$script" > "$harness_tmp/q.js"
  "$harness_orvo" --data-path="$HARNESS_DATA" --persisted-data-path="$HARNESS_DOCUMENTS" \
    --exec-script="$harness_tmp/q.js" --v=1 "$@" > "$harness_tmp/output" 2>&1 &
  harness_pid=$!
  local deadline=$((SECONDS + HARNESS_EXIT_LIMIT))
  while kill -0 "$harness_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
  done
  harness_status=
  if kill -0 "$harness_pid" 2>/dev/null; then
    kill -KILL "$harness_pid" 2>/dev/null
    wait "$harness_pid" 2>/dev/null
    fail "still running after ${HARNESS_EXIT_LIMIT} s; output: $(tail -n 20 "$harness_tmp/output")"
  else
    wait "$harness_pid"
    harness_status=$?
  fi
  harness_pid=
}

expect_status() {
  [ "$harness_status" = "$1" ] ||
    fail "exit status '${harness_status}', expected $1; output: $(tail -n 20 "$harness_tmp/output")"
}

# The run's log: the data folder starts empty, so every log file in it is
# this run's (the log rotates to OrvoStudio_1.log as the program ends).
harness_log() {
  cat "$HARNESS_DATA"/OrvoStudio_*.log 2>/dev/null
}

# The log holds a line that contains TEXT (fixed string).
expect_log() {
  harness_log | grep -qF -- "$1" ||
    fail "no \"$1\" in the log: $(harness_log | tail -n 20)"
}

expect_no_log() {
  ! harness_log | grep -qF -- "$1" || fail "\"$1\" in the log"
}

expect_file() { [ -e "$1" ] || fail "no file $1"; }

expect_no_file() { [ ! -e "$1" ] || fail "file $1 was left: $(head -c 300 "$1")"; }

harness_finish() {
  [ "$harness_failures" -eq 0 ]
}
