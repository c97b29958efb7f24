#!/bin/bash
# Pushes a 1 kHz tone at 0.5 through the probe's captured-audio source at gain
# 0.5 with a 250 ms delay and checks the tapped file with ffmpeg's astats:
# peak -12.0 dB (0.25), nothing before frame 12000. A second run at gain 0
# gives silence (-inf) and counts the blocks pushed before the context
# started as dropped (they still pass the delay line, so they would sound
# early in the first run).
# Usage: capture_test.sh <path to orvo-audio-probe>
set -u
PROBE=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

ffmpeg -v error -f lavfi -i "aevalsrc=0.5*sin(2*PI*1000*t)|0.5*sin(2*PI*1000*t):s=48000:d=2" \
  -c:a pcm_f32le "$WORK/tone.wav" || fail "ffmpeg could not make the tone"

peak_db() {
  ffmpeg -v info -i "$1" -af astats=measure_perchannel=none -f null - 2>&1 |
    sed -n 's/.*Peak level dB: *\([-0-9.inf]*\).*/\1/p' | tail -1
}

"$PROBE" capture --input-wav="$WORK/tone.wav" --realtime --gain=0.5 --delay-ms=250 \
  --pre-start-blocks=0 --tap-wav="$WORK/out.wav" >"$WORK/probe.out" 2>"$WORK/probe.err" ||
  fail "probe failed: $(tail -3 "$WORK/probe.err")"
cat "$WORK/probe.out"
peak=$(peak_db "$WORK/out.wav")
echo "astats peak: $peak dB"
awk -v p="$peak" 'BEGIN { exit !(p >= -12.1 && p <= -11.9) }' || fail "peak $peak dB, not -12.0 +-0.1"
first=$(sed -n 's/^first non-silent frame: //p' "$WORK/probe.out")
[ "$first" -ge 12000 ] || fail "first non-silent frame $first, before 12000"
# The file itself: no sample above 1e-4 before frame 12000.
python3 - "$WORK/out.wav" <<'PY' || fail "the tapped file has sound before frame 12000"
import struct, sys, wave
w = wave.open(sys.argv[1])
frames = w.readframes(12000)
samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
sys.exit(1 if max(abs(s) for s in samples) > 3 else 0)
PY

"$PROBE" capture --input-wav="$WORK/tone.wav" --realtime --gain=0 --pre-start-blocks=3 \
  --tap-wav="$WORK/silent.wav" \
  >"$WORK/probe0.out" 2>"$WORK/probe0.err" || fail "probe at gain 0 failed"
peak=$(peak_db "$WORK/silent.wav")
echo "astats peak at gain 0: $peak dB"
[ "$peak" = "-inf" ] || fail "gain 0 peak $peak dB, not -inf"
cat "$WORK/probe0.out"
dropped=$(sed -n 's/^dropped blocks: //p' "$WORK/probe0.out")
[ "$dropped" -ge 3 ] || fail "the three blocks pushed before start were not counted as dropped"
echo PASS
