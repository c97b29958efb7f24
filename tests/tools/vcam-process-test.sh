#!/bin/bash
# Whole-process tests of orvo-virtual-camera, driven through orvo-vcam-probe.
#   vcam-process-test.sh VCAM PROBE SCENARIO [RED_PRODUCER]
# Each run has its own runtime folder (so its own socket and instance lock)
# and stops only the processes it started, by pid.
set -u
VCAM=$1
PROBE=$2
SCENARIO=$3
RED_PRODUCER=${4:-}
WORK=$(mktemp -d /tmp/vcam-test.XXXXXX)
chmod 700 "$WORK"
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- service log"; cat "$WORK/vcam.log"; exit 1; }
expect_in() {  # file text
  grep -qF -- "$2" "$1" || { echo "--- $1"; cat "$1"; fail "missing: $2"; }
}
monotonic_ns() { /usr/bin/python3 -c 'import time; print(time.monotonic_ns())'; }

start_vcam() {
  "$VCAM" "$@" >"$WORK/vcam.log" 2>&1 &
  VCAM_PID=$!
  PIDS+=("$VCAM_PID")
  # Generous: a loaded machine may take long to start it; a wait, not a timing check.
  for _ in $(seq 600); do
    grep -q "Virtual camera serving" "$WORK/vcam.log" && return
    sleep 0.05
  done
  fail "the service did not start"
}
expect_alive() { kill -0 "$VCAM_PID" 2>/dev/null || fail "the service ended"; }

# Lines of a consumer's frame log: host_ns now_ns WxH hash Y U V discontinuity
count_frames() { wc -l <"$1"; }
# Checks the ordered subsequence of produced hashes in what was consumed.
hashes_in_order() {  # produced consumed
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
produced = [l.split()[0] for l in open(sys.argv[1])]
consumed = [l.split()[3] for l in open(sys.argv[2])]
at, matched = 0, 0
for h in consumed:
    if h in produced[at:]:
        at = produced.index(h, at) + 1
        matched += 1
print(matched)
PY
}

case "$SCENARIO" in
describe)
  start_vcam
  "$PROBE" describe --set-sink-frame-durations=1/300,1/240 >"$WORK/describe.out" || fail "describe failed"
  out=$WORK/describe.out
  expect_in "$out" '"name": "Orvo Studio Virtual Camera"'
  expect_in "$out" '"manufacturer": "Orvo"'
  expect_in "$out" '"transport_type": "virt"'
  expect_in "$out" '"model": "studio.orvo.OrvoStudio.virtualcamera/1.0.1;protocol=1.0;capabilities=15"'
  expect_in "$out" '"name": "Orvo Studio Virtual Camera Input"'
  # The manifest beside the executable bundles the version the device runs.
  manifest_model=$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["model"])' \
    "$(dirname "$VCAM")/orvo-virtual-camera.json") || fail "no manifest beside the executable"
  expect_in "$out" "\"model\": \"$manifest_model\""
  /usr/bin/python3 - "$out" <<'PY' || fail "streams are not as published"
import json, sys
text = open(sys.argv[1]).read()
d = json.loads(text[:text.rindex('}') + 1])
source, sink = d["device"]["streams"]
assert source["direction"] == "source" and sink["direction"] == "sink", d
f = source["formats"][0]
assert (f["width"], f["height"], f["pixel_format"]) == (1920, 1080, "420v"), f
assert f["min_frame_duration"] == f["max_frame_duration"] == "1/30", f
assert source["frame_duration"] == "1/30" and source["active_format_index"] == 0
s = sink["formats"][0]
assert (s["min_frame_duration"], s["max_frame_duration"]) == ("1/240", "1/1"), s
assert sink["frame_duration"] == "1/60", sink
assert sink["sink_buffer_queue_size"] == 8 and sink["sink_buffers_required_for_startup"] == 1
assert sink["sink_end_of_data"] is False
PY
  expect_in "$out" "set-sink-frame-duration 1/300 status 1852797029"
  expect_in "$out" "set-sink-frame-duration 1/240 status 0"
  expect_in "$out" "sink-frame-duration 1/240"
  ;;
refusals)
  start_vcam
  # Another user that may still reach the socket (it keeps the capability
  # to pass the folder's permissions): the service itself must refuse it.
  setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=+dac_override \
    --ambient-caps=+dac_override "$PROBE" describe --skip-peer-check >"$WORK/other.out" 2>&1
  expect_in "$WORK/other.out" "refused"
  expect_in "$WORK/vcam.log" "Refused a virtual camera client of another user (uid 65534)"
  "$PROBE" produce --unsealed-buffer --width=64 --height=32 >"$WORK/unsealed.out" 2>&1
  expect_in "$WORK/unsealed.out" "unsealed-buffer-returned"
  expect_in "$WORK/vcam.log" "Refused a virtual camera buffer: pixel buffer is not sealed against shrinking"
  expect_alive
  "$PROBE" describe >"$WORK/after.out" || fail "no description after the refusals"
  expect_in "$WORK/after.out" '"manufacturer": "Orvo"'
  ;;
black)
  start_vcam
  "$PROBE" consume --duration-ms=2000 --frames-log="$WORK/frames" >"$WORK/consume.out" || fail "consume failed"
  expect_in "$WORK/consume.out" "format 1920x1080 420v 1/30"
  n=$(count_frames "$WORK/frames")
  [ "$n" -ge 55 ] && [ "$n" -le 65 ] || fail "$n frames in 2 s"
  bad=$(awk '$3 != "1920x1080" || $5 != 16 || $6 != 128 || $7 != 128' "$WORK/frames" | wc -l)
  [ "$bad" -eq 0 ] || fail "$bad frames are not black"
  ;;
application-red)
  # The application's backend publishes red frames; a consumer sees them.
  start_vcam
  "$PROBE" consume --duration-ms=4000 --frames-log="$WORK/frames" >"$WORK/consume.out" &
  consumer=$!; PIDS+=("$consumer")
  sleep 0.5
  "$RED_PRODUCER" --frames=60 --rate=30 >"$WORK/red.out" || fail "the producer failed"
  wait "$consumer"
  expect_in "$WORK/red.out" "started"
  expect_in "$WORK/red.out" "sent 60"
  grep -q "^error" "$WORK/red.out" && fail "the backend reported an error"
  red=$(awk '$3 == "1920x1080" && $5 >= 60 && $5 <= 66 && $7 >= 237 && $7 <= 243' "$WORK/frames" | wc -l)
  [ "$red" -ge 50 ] || fail "only $red red frames consumed"
  echo "$red red frames consumed"
  ;;
produce)
  start_vcam
  "$PROBE" consume --duration-ms=5500 --frames-log="$WORK/frames" >"$WORK/consume.out" &
  consumer=$!; PIDS+=("$consumer")
  sleep 0.7
  "$PROBE" produce --frames=90 --rate=30 --hashes-log="$WORK/hashes" >"$WORK/produce.out" &
  producer=$!; PIDS+=("$producer")
  sleep 1
  "$PROBE" produce --frames=1 >"$WORK/second.out"
  wait "$producer" || fail "producer failed"
  wait "$consumer"
  expect_in "$WORK/second.out" "start-status 1937010544"
  [ "$(count_frames "$WORK/hashes")" -eq 90 ] || fail "the producer did not send 90 frames"
  head -n 5 "$WORK/frames" | awk '$5 != 16 || $6 != 128 || $7 != 128 { exit 1 }' ||
    fail "no black before the producer's frames"
  matched=$(hashes_in_order "$WORK/hashes" "$WORK/frames")
  [ "$matched" -ge 85 ] || fail "only $matched of 90 frames arrived in order"
  ;;
kill)
  start_vcam
  "$PROBE" consume --duration-ms=4500 --frames-log="$WORK/frames" >"$WORK/consume.out" &
  consumer=$!; PIDS+=("$consumer")
  sleep 0.5
  "$PROBE" produce --frames=100000 --rate=30 >"$WORK/produce.out" &
  producer=$!; PIDS+=("$producer")
  sleep 1.5
  killed_at=$(monotonic_ns)
  kill -9 "$producer"
  wait "$consumer"
  # The last frame may show until 999,999,999 ns after it arrived (before
  # the kill), then black at the next tick.
  /usr/bin/python3 - "$WORK/frames" "$killed_at" <<'PY' || fail "no black within 1 s of the kill"
import sys
killed = int(sys.argv[2])
frames = [l.split() for l in open(sys.argv[1])]
after = [f for f in frames if int(f[0]) > killed]
pattern = [f for f in frames if (f[4], f[5], f[6]) != ("16", "128", "128")]
assert pattern, "no producer frame was shown"
black = [f for f in after if (f[4], f[5], f[6]) == ("16", "128", "128")]
assert black, "no black after the kill"
first = int(black[0][0]) - killed
assert first <= 1_000_000_000 + 40_000_000, first
late = [f for f in after if int(f[0]) > int(black[0][0]) and (f[4], f[5], f[6]) != ("16", "128", "128")]
assert not late, "producer frames after black"
PY
  ;;
consume-error)
  start_vcam --fault=consume-error
  "$PROBE" produce --frames=75 --rate=30 --rediscover-ms=1 >"$WORK/produce.out" || fail "producer failed"
  expect_in "$WORK/vcam.log" "Unable to consume a virtual camera sink frame: "
  expect_in "$WORK/vcam.log" "Retiring the virtual camera sink: the producer returned three consecutive consume errors"
  expect_in "$WORK/vcam.log" "Republished the virtual camera sink after producer teardown"
  first=$(awk '$1 == "sink-id" { print $2; exit }' "$WORK/produce.out")
  again=$(awk '$1 == "rediscovered" { print $3; exit }' "$WORK/produce.out")
  [ -n "$first" ] && [ "$first" = "$again" ] || fail "sink ids '$first' and '$again'"
  expect_alive
  ;;
consume-hang)
  start_vcam --fault=consume-hang
  # A producer that stays connected while its first request never completes.
  "$PROBE" produce --frames=60 --rate=30 >"$WORK/produce.out" || fail "producer failed"
  expect_in "$WORK/vcam.log" "Retiring the virtual camera sink: the current producer did not complete a consume request"
  expect_in "$WORK/vcam.log" "Republished the virtual camera sink after producer teardown"
  # The replacement takes a new producer under the same id.
  "$PROBE" produce --frames=3 --rate=30 >"$WORK/again.out" || fail "second producer failed"
  expect_in "$WORK/again.out" "start-status 0"
  [ "$(awk '$1 == "sink-id" { print $2 }' "$WORK/produce.out")" = \
    "$(awk '$1 == "sink-id" { print $2 }' "$WORK/again.out")" ] || fail "the sink id changed"
  expect_alive
  ;;
resize)
  start_vcam
  "$PROBE" consume --duration-ms=4000 --frames-log="$WORK/frames" >"$WORK/consume.out" &
  consumer=$!; PIDS+=("$consumer")
  sleep 0.5
  "$PROBE" produce --frames=150 --rate=60 --width=1280 --height=720 >"$WORK/produce.out" || fail "producer failed"
  wait "$consumer"
  expect_in "$WORK/vcam.log" "Virtual camera source changed in place to 1280x720"
  expect_in "$WORK/consume.out" "format 1280x720 420v 1000/60000"
  discontinuities=$(awk '$8 == 1' "$WORK/frames" | wc -l)
  [ "$discontinuities" -eq 1 ] || fail "$discontinuities discontinuities"
  awk '$8 == 1 && $3 != "1280x720" { exit 1 }' "$WORK/frames" || fail "the discontinuity is not on the new format"
  ;;
dump)
  mkdir "$WORK/dump"
  touch "$WORK/loopback"
  start_vcam --dump-y4m="$WORK/dump" --v4l2-device="$WORK/loopback"
  frame_bytes=$((1920 * 1080 * 3 / 2))
  for _ in $(seq 600); do
    [ "$(stat -c %s "$WORK/loopback")" -ge $((frame_bytes * 10)) ] && break
    sleep 0.05
  done
  kill "$VCAM_PID"
  wait "$VCAM_PID" 2>/dev/null
  y4m=$(ls "$WORK"/dump/*.y4m | head -1)
  head -c 60 "$y4m" | grep -q "YUV4MPEG2 W1920 H1080 F30:1" || fail "no Y4M header"
  size=$(stat -c %s "$WORK/loopback")
  [ "$size" -ge $((1920 * 1080 * 3 / 2 * 10)) ] || fail "loopback file has $size bytes"
  [ $((size % (1920 * 1080 * 3 / 2))) -eq 0 ] || fail "loopback file holds partial frames"
  ;;
dump-failure)
  # Consumers that cannot write stay out of the device's way.
  start_vcam --dump-y4m="$WORK/missing/folder" --v4l2-device="$WORK/missing/device"
  "$PROBE" consume --duration-ms=500 --frames-log="$WORK/frames" >"$WORK/consume.out" || fail "consume failed"
  expect_in "$WORK/vcam.log" "Virtual camera dump stopped"
  expect_in "$WORK/vcam.log" "Virtual camera loopback output stopped"
  [ "$(count_frames "$WORK/frames")" -ge 5 ] || fail "no frames"
  expect_alive
  ;;
bad-messages)
  # Malformed packets, a wrong protocol and oversized messages end only the
  # connection that sent them.
  start_vcam
  /usr/bin/python3 - "$XDG_RUNTIME_DIR/orvo-vcam"/*.sock <<'PY' || fail "could not send"
import socket, struct, sys
def send(*packets):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    s.connect(sys.argv[1])
    for p in packets:
        try:
            s.send(p)
        except OSError:
            pass
    s.settimeout(0.5)
    try:
        s.recv(100)
    except OSError:
        pass
    s.close()
send(b"xx")                                           # shorter than a header
send(struct.pack("<IIIHH", 1, 0, 3, 9, 0))            # another protocol
send(struct.pack("<II", 11, 0) + bytes(32))           # a frame before hello
send(struct.pack("<IIIHH", 1, 0, 3, 1, 0), bytes(100000))  # more than a message may hold
send(struct.pack("<IIIHH", 1, 0, 77, 1, 0))           # an unknown role
PY
  expect_alive
  expect_in "$WORK/vcam.log" "Disconnected a virtual camera client: bad hello"
  expect_in "$WORK/vcam.log" "Disconnected a virtual camera client: message before hello"
  "$PROBE" describe >"$WORK/after.out" || fail "no description after bad messages"
  expect_in "$WORK/after.out" '"manufacturer": "Orvo"'
  ;;
single-instance)
  start_vcam
  "$VCAM" >"$WORK/second.log" 2>&1
  rc=$?
  [ "$rc" -ne 0 ] || fail "a second instance started"
  expect_in "$WORK/second.log" "another instance serves"
  expect_alive
  ;;
*)
  echo "unknown scenario $SCENARIO"; exit 2 ;;
esac
echo "PASS $SCENARIO"
