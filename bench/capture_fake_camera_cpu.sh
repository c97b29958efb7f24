#!/bin/bash
# CPU of a 1080p60 fake camera capture, whole process: the fake camera
# paints and JPEG-encodes each frame, the device client decodes it into a
# pool buffer and the probe's receiver takes it (nothing written).
#   bench/capture_fake_camera_cpu.sh <build dir> [seconds]
set -euo pipefail
build="${1:?build dir}"
seconds="${2:-10}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
/usr/bin/time -f '%U %S %e' -o "$out" "$build/tests/capture-probe" \
  --use-fake-device-for-media-stream --open test123 --seconds "$seconds" 2>/dev/null \
  | grep '^frames:'
read -r user sys wall < "$out"
awk -v u="$user" -v s="$sys" -v w="$wall" -v n="$seconds" 'BEGIN {
  printf "cpu: %.2f s user + %.2f s sys over %.2f s wall = %.0f%% of one core\n", u, s, w, 100 * (u + s) / w
}'
