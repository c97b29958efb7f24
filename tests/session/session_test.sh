#!/usr/bin/env bash
# Whole-program tests of the session's start-up script.
#   session_test.sh ORVO_STUDIO CASE   (under tests/tools/with-display)
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
case_name=$2

# A script that logs and quits: a clean exit, its console lines in the log
# file (Qt's messages arrive as "category: message", the QML console's under
# "qml"), its result logged, and
# no crash monitor record left behind.
test_quit() {
  harness_run 'console.log("q.js says hello");
console.info("q.js informs");
session.callLater(function() { console.log("q.js later"); session.shutdown(); }, 10);
"q.js evaluated";'
  expect_status 0
  expect_log "qml: q.js says hello"
  expect_log "qml: q.js informs"
  expect_log "qml: q.js later"
  expect_log "default: q.js evaluated"
  expect_no_file "$HARNESS_DATA/restore.json"
}

# A script error is logged as its text, and the program still quits when
# a delayed call asks it to.
test_script_error() {
  harness_run 'session.callLater(function() { session.shutdown(); }, 0);
throw new Error("q.js fails on purpose");'
  expect_status 0
  expect_log "Error: q.js fails on purpose"
  expect_no_file "$HARNESS_DATA/restore.json"
}

case "$case_name" in
  quit) test_quit ;;
  script-error) test_script_error ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
harness_finish
