#!/usr/bin/env bash
# Whole-program test of crash reporting: a running orvo-studio that receives
# SIGSEGV leaves exactly one report in its data directory's crash database,
# with the current application and browser logs attached.
#   crash_test.sh ORVO_STUDIO   (under tests/tools/with-display)
# Every file goes to a temporary directory; only the process started here is
# stopped, by its pid.
set -u

orvo=$1
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-crash-test

data="$tmp/data"
out="$tmp/out"

"$orvo" --data-path="$data" --persisted-data-path="$tmp/documents" > "$out" 2>&1 &
pid=$!
wait_until grep -q "Main window ready" "$data/OrvoStudio_0.log" ||
  { fail "no main window: $(cat "$out")"; exit 1; }
# Stands for the browser service's log of this run, written while it runs;
# the report carries it as it is at the crash.
printf 'browser log of this run\n' >> "$data/Browser_0.log"

kill -SEGV "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq $((128 + 11)) ] || fail "exit status $status, expected death by SIGSEGV"

database="$data/.sentry-native"
reports=$(find "$database/reports" -mindepth 1 -maxdepth 1 -type d 2>/dev/null)
count=$(printf '%s' "$reports" | grep -c .)
[ "$count" -eq 1 ] || fail "$count reports in $database/reports, expected 1"
[ -z "$(find "$database/pending" -mindepth 1 2>/dev/null)" ] || fail "a report was left pending"

if [ "$count" -eq 1 ]; then
  report=$reports
  /usr/bin/python3 - "$report/crash.json" <<'PY' || fail "crash.json: $(cat "$report/crash.json")"
import json, sys
crash = json.load(open(sys.argv[1]))
assert crash["signal"]["name"] == "SIGSEGV", crash["signal"]
assert crash["level"] == "fatal"
assert crash["environment"] == "production"
assert crash["release"], "no release"
assert crash["user"] == {"ip_address": "{{auto}}"}, crash["user"]
assert crash["attachments"] == ["OrvoStudio_0.log", "Browser_0.log"], crash["attachments"]
assert len(crash["stacktrace"]["frames"]) > 0
PY
  grep -q "Main window ready" "$report/OrvoStudio_0.log" ||
    fail "the attached application log is not the crashed run's"
  cmp -s "$report/Browser_0.log" "$data/Browser_0.log" ||
    fail "the attached browser log differs from the browser log"
fi

[ "$failures" -eq 0 ]
