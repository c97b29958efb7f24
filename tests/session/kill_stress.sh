#!/usr/bin/env bash
# Runs the whole program COUNT times with a script that keeps editing layers
# and preferences, and kills it with SIGKILL at a random moment of each run;
# after every kill the session and preference files must be whole JSON (the
# old file or the new one, never a mixture), and the next run must read them.
# A stress run for the atomic writes, not a CI test:
#   tests/tools/with-display tests/session/kill_stress.sh build/bin/orvo-studio [COUNT]
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
count=${2:-30}
export HOME="$harness_tmp/home"
mkdir -p "$HOME"
session_file="$HARNESS_DOCUMENTS/default/session.json"
prefs_file="$HARNESS_DOCUMENTS/prefs.json"

edit_script='const rect = session.addLayerByName("Rectangle");
let n = 0;
function edit() {
  rect.x = n % 500;
  session.prefs().isEncoderViewVisible = (n % 2) === 0;
  n++;
  session.callLater(edit, 37);
}
edit();'

for i in $(seq 1 "$count"); do
  printf '%s\n' "$edit_script" > "$harness_tmp/q.js"
  "$harness_orvo" --data-path="$HARNESS_DATA" --persisted-data-path="$HARNESS_DOCUMENTS" \
    --exec-script="$harness_tmp/q.js" --skip-login > "$harness_tmp/output" 2>&1 &
  harness_pid=$!
  # Between start-up and a few seconds of edits.
  sleep "$(python3 -c 'import random; print(round(random.uniform(1.5, 5.0), 2))')"
  kill -KILL "$harness_pid" 2>/dev/null
  wait "$harness_pid" 2>/dev/null
  harness_pid=
  for file in "$session_file" "$prefs_file"; do
    [ ! -e "$file" ] || jq -e . "$file" > /dev/null 2>&1 || fail "run $i left a corrupt $file"
  done
  ls "$HARNESS_DOCUMENTS"/*.bad "$HARNESS_DOCUMENTS"/default/*.bad > /dev/null 2>&1 &&
    fail "run $i: a file had to be set aside"
  # restore.json of the killed run starts crash recovery in the next one;
  # the files are what this run checks.
  rm -f "$HARNESS_DATA/restore.json"
done
harness_finish
