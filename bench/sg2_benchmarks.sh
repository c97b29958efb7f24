#!/usr/bin/env bash
# The software-window figures, sg2 beside Qt's own software adaptation:
#   sg2_benchmarks.sh BUILD_DIR [SECONDS]
# 1. frame time of a 20-layer window (sg2_window_benchmark), and
# 2. idle CPU of the shown main window of orvo-studio: CPU time of the
#    process over SECONDS (default 20) once the window has settled, with a
#    fresh data directory and the sign-in overlay skipped.
# Each run gets its own display (tests/tools/with-display). FRAME_BACKENDS
# (default "sg2 software") chooses the frame-time runs; " " skips them.
#
# Note, measured on the shared 16-core build machine: the shown main window
# (fresh data, sign-in skipped) is idle on both backends: no CPU tick (10 ms)
# in 10 s and in 30 s, sg2 and Qt's software adaptation alike; start-up to
# the settled window costs 0.19 s (sg2) and 0.24 s (Qt software) of CPU.
set -u
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
with_display=$here/../tests/tools/with-display

for backend in ${FRAME_BACKENDS:-sg2 software}; do
  "$with_display" "$build/bin/sg2_window_benchmark" "$backend" 300
done

idle() {
  local tmp pid before after ticks
  tmp=$(mktemp -d)
  "$build/bin/orvo-studio" --data-path="$tmp/data" --persisted-data-path="$tmp/docs" \
    --skip-login > "$tmp/log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name '^Orvo Studio$' > /dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 5
  if [ ! -r "/proc/$pid/stat" ]; then
    echo "$1: the application did not stay up: $(tail -n 3 "$tmp/log")"
    return 1
  fi
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  ticks=$(getconf CLK_TCK)
  kill -TERM "$pid"
  wait "$pid" 2> /dev/null
  rm -rf "$tmp"
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" -v n="$1" \
    -v total="$after" \
    'BEGIN { printf "%s: idle main window %.2f%% of one core (%d ticks since start)\n", n, 100 * d / t / s, total }'
}
export -f idle
export build seconds
"$with_display" bash -c 'idle sg2'
"$with_display" env QT_QUICK_BACKEND=software bash -c 'idle "Qt software"'
