#!/bin/bash
# Whole-process measurement of the application's side of the virtual camera:
# the application's backend (in orvo-vcam-red-producer) converts I420 frames
# to NV12 and publishes 1920x1080 at 30 frames per second for SECONDS through
# orvo-virtual-camera while a consumer watches. Prints the CPU each of the
# two processes used (percent of one core) and how many frames arrived.
#   vcam_application_benchmark.sh BUILD_DIR [SECONDS]
set -eu
BUILD=$1
SECONDS_TO_RUN=${2:-10}
WORK=$(mktemp -d /tmp/vcam-app-bench.XXXXXX)
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$BUILD/bin/orvo-virtual-camera" >"$WORK/vcam.log" 2>&1 &
VCAM=$!
trap 'kill $VCAM 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 0.5
"$BUILD/tests/orvo-vcam-probe" consume --duration-ms=$(((SECONDS_TO_RUN + 2) * 1000)) \
  --frames-log="$WORK/frames" >/dev/null &
CONSUMER=$!
sleep 0.5
/usr/bin/python3 - "$VCAM" "$BUILD/tests/orvo-vcam-red-producer" "$SECONDS_TO_RUN" <<'PY'
import os, resource, subprocess, sys, time
vcam, producer, seconds = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
hz = os.sysconf("SC_CLK_TCK")
def service_ticks():
    fields = open(f"/proc/{vcam}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])
t0, s0 = service_ticks(), time.monotonic()
subprocess.run([producer, f"--frames={seconds * 30}", "--rate=30"], check=True,
               stdout=subprocess.DEVNULL)
t1, s1 = service_ticks(), time.monotonic()
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
wall = s1 - s0
print(f"application backend CPU publishing 1080p30: "
      f"{100.0 * (usage.ru_utime + usage.ru_stime) / wall:.1f}% of one core")
print(f"service CPU while the application publishes: {100.0 * (t1 - t0) / hz / wall:.1f}% of one core")
PY
wait $CONSUMER
echo "frames consumed: $(wc -l <"$WORK/frames")"
