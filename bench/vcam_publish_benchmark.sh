#!/bin/bash
# Whole-process measurement of orvo-virtual-camera: a producer publishes
# 1920x1080 at 30 frames per second for SECONDS while a consumer watches the
# camera stream. Prints the CPU the service used (percent of one core) and
# the latency from a frame's publication by the producer to its arrival at
# the consumer (median and 95th percentile; the jitter buffer's pre-roll of
# 3 frames is included by design).
#   vcam_publish_benchmark.sh BUILD_DIR [SECONDS]
set -eu
BUILD=$1
SECONDS_TO_RUN=${2:-10}
WORK=$(mktemp -d /tmp/vcam-bench.XXXXXX)
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$BUILD/bin/orvo-virtual-camera" >"$WORK/vcam.log" 2>&1 &
VCAM=$!
trap 'kill $VCAM 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 0.5
ticks() { awk '{ print $14 + $15 }' "/proc/$VCAM/stat"; }
"$BUILD/tests/orvo-vcam-probe" consume --duration-ms=$(((SECONDS_TO_RUN + 2) * 1000)) \
  --frames-log="$WORK/frames" >/dev/null &
CONSUMER=$!
sleep 0.5
start_ticks=$(ticks)
start_time=$(date +%s.%N)
"$BUILD/tests/orvo-vcam-probe" produce --frames=$((SECONDS_TO_RUN * 30)) --rate=30 \
  --hashes-log="$WORK/hashes" >/dev/null
end_ticks=$(ticks)
end_time=$(date +%s.%N)
wait $CONSUMER
hz=$(getconf CLK_TCK)
/usr/bin/python3 - "$start_ticks" "$end_ticks" "$start_time" "$end_time" "$hz" \
  "$WORK/hashes" "$WORK/frames" <<'PY'
import sys
t0, t1, s0, s1, hz = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
print(f"service CPU publishing 1080p30: {100.0 * (t1 - t0) / hz / (s1 - s0):.1f}% of one core")
published = {}
for line in open(sys.argv[6]):
    h, at = line.split()
    published.setdefault(h, int(at))
latencies = []
seen = set()
for line in open(sys.argv[7]):
    f = line.split()
    h, arrived = f[3], int(f[1])
    if h in published and h not in seen:
        seen.add(h)
        latencies.append((arrived - published[h]) / 1e6)
latencies.sort()
if latencies:
    print(f"frames matched: {len(latencies)}")
    print(f"latency producer to consumer: median {latencies[len(latencies) // 2]:.1f} ms, "
          f"p95 {latencies[int(len(latencies) * 0.95)]:.1f} ms")
PY
