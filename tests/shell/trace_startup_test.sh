#!/usr/bin/env bash
# Whole-program test of --trace-startup-file, under tests/tools/with-display:
#   trace_startup_test.sh ORVO_STUDIO
# A start with the switch writes a JSON trace of itself, readable only by
# its user, once the main window is ready: the trace holds flows from one
# thread to another, complete async slices and the trace metadata. A start
# without the switch writes no trace. Only the processes started here are
# stopped, by their pid.
set -u

orvo=$1
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-trace-startup-test

data="$tmp/data"
trace="$tmp/startup trace.json"

"$orvo" --data-path="$data" --persisted-data-path="$tmp/documents" \
  --trace-startup-file="$trace" > "$tmp/log" 2>&1 &
pid=$!
if wait_until grep -qF "Finished writing trace file to $trace" "$tmp/log"; then
  grep -q "Main window ready" "$tmp/log" || fail "the trace ended before the main window was ready"
  [ "$(stat -c %a "$trace")" = 600 ] || fail "trace file mode $(stat -c %a "$trace"), not 600"
  /usr/bin/python3 - "$trace" <<'PY' || fail "the trace is not what a start records"
import json, sys
trace = json.load(open(sys.argv[1]))
events = trace["traceEvents"]
problems = []
out_threads, in_threads = {}, {}
for e in events:
    if "bind_id" in e:
        if e.get("flow_out"):
            out_threads.setdefault(e["bind_id"], set()).add(e["tid"])
        if e.get("flow_in"):
            in_threads.setdefault(e["bind_id"], set()).add(e["tid"])
if not any(tid not in out_threads[i] for i in out_threads for tid in in_threads.get(i, ())):
    problems.append("no flow from one thread to another")
phases = {e["ph"] for e in events if e.get("name") == "MainWindowLoad"}
if not {"b", "e"} <= phases:
    problems.append("no complete MainWindowLoad async slice: %s" % sorted(phases))
if not any(e.get("name") == "LoadMainQmlComponent" for e in events):
    problems.append("no LoadMainQmlComponent slice")
if trace["metadata"].get("clock-domain") != "LINUX_CLOCK_MONOTONIC":
    problems.append("metadata: %s" % trace["metadata"])
if not trace["metadata"].get("product-version"):
    problems.append("no product version")
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
  wait_until xdotool search --onlyvisible --name '^Orvo Studio$' && close_window
else
  fail "no trace written: $(cat "$tmp/log")"
fi

# Without the switch nothing is traced.
rm -f "$trace"
"$orvo" --data-path="$data" --persisted-data-path="$tmp/documents" > "$tmp/log2" 2>&1 &
pid=$!
wait_until grep -q "Main window ready" "$tmp/log2" || fail "no main window: $(cat "$tmp/log2")"
wait_until xdotool search --onlyvisible --name '^Orvo Studio$' && close_window
grep -q "Finished writing trace file" "$tmp/log2" && fail "a start without the switch wrote a trace"
[ -e "$trace" ] && fail "a start without the switch made the trace file"

exit "$failures"
