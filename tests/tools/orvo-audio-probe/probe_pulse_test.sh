#!/bin/bash
# Plays the probe's render clock into a private PulseAudio server with a null
# sink and checks the stream's format, the signal on the sink's monitor, the
# render thread's scheduling class, and the fallback without a server.
# Usage: probe_pulse_test.sh <path to orvo-audio-probe>
set -u
PROBE=$1
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
PA_PID=
cleanup() {
  [ -n "$PA_PID" ] && kill "$PA_PID" 2>/dev/null && wait "$PA_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

export HOME=$WORK XDG_RUNTIME_DIR=$WORK PULSE_SERVER=unix:$WORK/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
  -L "module-null-sink sink_name=probe_sink rate=48000" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$WORK/native" 2>"$WORK/pulse.log" &
PA_PID=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "private PulseAudio did not start: $(tail -3 "$WORK/pulse.log")"
pactl set-default-sink probe_sink

parec -d probe_sink.monitor --format=float32le --channels=2 --rate=48000 --raw >"$WORK/monitor.raw" &
PAREC_PID=$!
"$PROBE" clock --sink=default --sine=1000 --pumps=300 >"$WORK/probe.out" 2>"$WORK/probe.err" &
PROBE_PID=$!
# The short listing's fifth column is the stream's sample format.
for _ in $(seq 50); do [ -n "$(pactl list short sink-inputs)" ] && break; sleep 0.1; done
FORMAT=$(pactl list short sink-inputs | head -1 | cut -f5)
CLASS=$(ps -T -o cls=,comm= -p "$PROBE_PID" | awk '$2 == "BroadcastAudioT" {print $1}')
wait "$PROBE_PID" || fail "probe failed: $(cat "$WORK/probe.err")"
sleep 0.5
kill "$PAREC_PID"; wait "$PAREC_PID" 2>/dev/null

echo "stream: $FORMAT"
echo "BroadcastAudioT class: $CLASS"
cat "$WORK/probe.out"
[[ "$FORMAT" == *"float32le 2ch 48000Hz"* ]] || fail "stream format: $FORMAT"
grep -q "^output device: yes" "$WORK/probe.out" || fail "no output device"
grep -q "^pumps: 300$" "$WORK/probe.out" || fail "pump count"
grep -q "^early pumps: 0$" "$WORK/probe.out" || fail "a pump ran before its deadline"
if [ "$CLASS" != "FF" ]; then
  grep -q "real-time scheduling refused" "$WORK/probe.err" || fail "render thread is $CLASS without the warning"
fi
CROSSINGS=$("$HERE/count_crossings.py" "$WORK/monitor.raw" | awk '{print $2}')
echo "zero crossings a second: $CROSSINGS"
[ "$CROSSINGS" -ge 1980 ] && [ "$CROSSINGS" -le 2020 ] || fail "1 kHz sine should cross zero 2000 times a second"

# No server: the error line, and the clock still pumps every buffer.
PULSE_SERVER=unix:/nonexistent "$PROBE" clock --sink=default --pumps=1000 >"$WORK/none.out" 2>"$WORK/none.err" ||
  fail "probe without a server failed"
grep -q "Unable to open audio output device for an unknown reason. You will not be able to hear any audio" \
  "$WORK/none.err" || fail "missing error line: $(cat "$WORK/none.err")"
grep -q "^pumps: 1000$" "$WORK/none.out" || fail "pumps without a server: $(cat "$WORK/none.out")"
grep -q "^output device: no$" "$WORK/none.out" || fail "an output device without a server"
echo "PASS"
