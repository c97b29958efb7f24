#!/usr/bin/env bash
# Whole-program tests of the audio mixer on a private PulseAudio server with
# a null sink (orvo_out) and a 440 Hz sine source (orvo_mic). The source is
# a sine played into a second null sink and taken from its monitor: PulseAudio's
# own sine source delivers two seconds at a time, which no live capture
# keeps up with.
#   audio_mixer_test.sh ORVO_STUDIO CASE   (under tests/tools/with-display)
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
case_name=$2
HERE=$(cd "$(dirname "$0")" && pwd)
pulse_pid=
export PULSE_RUNTIME=$harness_tmp/pulse

pulse_cleanup() {
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null
    wait "$pulse_pid" 2>/dev/null
  fi
  harness_cleanup
}
trap pulse_cleanup EXIT

start_pulse() {
  mkdir -p "$PULSE_RUNTIME"
  HOME=$PULSE_RUNTIME XDG_RUNTIME_DIR=$PULSE_RUNTIME pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit --log-target=stderr \
    -L "module-null-sink sink_name=orvo_out rate=48000" \
    -L "module-null-sink sink_name=orvo_tone rate=48000" \
    -L "module-sine sink=orvo_tone frequency=440" \
    -L "module-remap-source source_name=orvo_mic master=orvo_tone.monitor source_properties=device.description='Sine\ source\ at\ 440\ Hz'" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME/native" \
    2>"$harness_tmp/pulse.log" &
  pulse_pid=$!
  export PULSE_SERVER=unix:$PULSE_RUNTIME/native
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null 2>&1 || fail "private PulseAudio did not start"
  pactl set-default-sink orvo_out
  pactl set-default-source orvo_mic
}

session_file() { echo "$HARNESS_DOCUMENTS/default/session.json"; }

# Tracks of the stored session as "uniqueId" lines.
stored_track_ids() {
  /usr/bin/python3 -c '
import json, sys
session = json.load(open(sys.argv[1])).get("session", {})
for track in session.get("audioTracks", []):
    print(track.get("uniqueId", "-"))' "$(session_file)"
}

# Waits until the engine plays, runs BODY (JS), saves and quits.
script_when_playing() {
  printf '%s' "
function whenPlaying(then) {
  if (session.audioContextModel().isPlaying) then();
  else session.callLater(function() { whenPlaying(then); }, 100);
}
whenPlaying(function() {
  $1
});"
}

# A fresh run starts the engine through every state and gets one track on
# the default input; a second run restores it and adds none.
test_fresh_run() {
  start_pulse
  harness_run "$(script_when_playing 'session.callLater(function() { session.shutdown(); }, 1500);')" --skip-login \
    --vmodule=AudioTrack=4
  expect_status 0
  expect_log 'Marking AudioTrack "Track" as audible.'
  jq -e '.session.audioTrackSceneMatrixSettings.version == 1
    and (.session.audioTrackSceneMatrixSettings.headerData[0].audioTrackId | test("^[0-9A-F]{32}$"))
    and (.session.audioTrackSceneMatrixSettings.tableData[0].cellData | length) == 1' "$(session_file)" >/dev/null ||
    fail "stored matrix: $(jq -c .session.audioTrackSceneMatrixSettings "$(session_file)")"
  expect_log "State changed Initial -> WaitingOnDevices"
  expect_log "State changed WaitingOnDevices -> WaitingOnOutputDeviceParams"
  expect_log "State changed WaitingOnOutputDeviceParams -> AudioEngineReadyToInitialize"
  expect_log "State changed AudioEngineReadyToInitialize -> AudioEngineInitialized"
  expect_log "State changed AudioEngineInitialized -> Playing"
  [ "$(stored_track_ids)" = "default" ] || fail "stored tracks: $(stored_track_ids)"
  rm -f "$HARNESS_DATA"/OrvoStudio_*.log
  harness_run "$(script_when_playing 'session.callLater(function() { session.shutdown(); }, 1000);')" --skip-login
  expect_status 0
  [ "$(stored_track_ids)" = "default" ] || fail "stored tracks after a second run: $(stored_track_ids)"
}

# Without PulseAudio the engine still plays, silently, without tracks.
test_no_pulse() {
  export PULSE_SERVER=unix:/nonexistent
  harness_run "$(script_when_playing 'console.log("tracks: " + session.audioContextModel().audioTracks.rowCount()); session.shutdown();')" --skip-login
  expect_status 0
  expect_log "Received empty device output parameters. Falling back to silent output so the audio engine can still initialize."
  expect_log "State changed AudioEngineInitialized -> Playing"
  expect_log "qml: tracks: 0"
}

# Records one second of the output device's monitor into FILE once the log
# holds LINE.
record_after() {
  local line=$1 file=$2
  for _ in $(seq 200); do
    harness_log | grep -qF -- "$line" && break
    sleep 0.1
  done
  sleep 1
  timeout -s INT 1 parec -d orvo_out.monitor --format=float32le --channels=2 --rate=48000 \
    --latency-msec=20 --raw >"$file" 2>/dev/null
}

# The default input reads as the sine source; monitoring plays the tone on
# the output device, and without monitoring the output is silent.
test_monitoring() {
  start_pulse
  (record_after "qml: monitoring on" "$harness_tmp/on.raw"
   record_after "qml: monitoring off" "$harness_tmp/off.raw") &
  local recorder=$!
  harness_run "$(script_when_playing '
  var track = session.audioContextModel().audioTracks.get(0);
  console.log("source: " + track.currentSource.deviceName);
  session.callLater(function() {
    track.monitoring = true;
    console.log("monitoring on");
    session.callLater(function() {
      track.monitoring = false;
      console.log("monitoring off");
      session.callLater(function() { session.shutdown(); }, 2500);
    }, 3000);
  }, 1000);')" --skip-login
  wait $recorder
  expect_status 0
  expect_log "qml: source: Default Input Device ( Sine source at 440 Hz )"
  local on off
  on=$(/usr/bin/python3 "$HERE/rms_db.py" "$harness_tmp/on.raw")
  off=$(/usr/bin/python3 "$HERE/rms_db.py" "$harness_tmp/off.raw")
  echo "monitor on: $on dB, off: $off dB"
  /usr/bin/python3 -c "import sys; sys.exit(0 if abs($on + 9) <= 1 else 1)" || fail "monitoring on: $on dB"
  /usr/bin/python3 -c "import sys; sys.exit(0 if $off < -90 else 1)" || fail "monitoring off: $off dB"
}

# Unloading the source stops a track on it (its capture reports the loss
# at once); loading it again restarts the track.
test_device_gone() {
  start_pulse
  (for _ in $(seq 200); do harness_log | grep -qF "qml: started" && break; sleep 0.1; done
   pactl unload-module module-remap-source
   for _ in $(seq 200); do harness_log | grep -qF "qml: closed" && break; sleep 0.1; done
   pactl load-module module-remap-source source_name=orvo_mic master=orvo_tone.monitor \
     "source_properties=device.description='Sine\ source\ at\ 440\ Hz'" >/dev/null) &
  local loader=$!
  harness_run "$(script_when_playing '
  var model = session.audioContextModel();
  var mic = model.inputDevices.filter(function(d) { return d.uniqueId == "orvo_mic"; })[0];
  var track = model.addTrack("");
  track.start(mic);
  function waitFor(state, then) {
    if (track.state == state) then();
    else session.callLater(function() { waitFor(state, then); }, 50);
  }
  waitFor(5, function() {
    console.log("started");
    waitFor(0, function() {
      console.log("closed");
      waitFor(5, function() { console.log("restarted"); session.shutdown(); });
    });
  });')" --skip-login
  wait $loader
  expect_status 0
  expect_log "Audio Capture error.: The audio source was lost."
  expect_log "qml: restarted"
}

case "$case_name" in
  fresh-run) test_fresh_run ;;
  no-pulse) test_no_pulse ;;
  monitoring) test_monitoring ;;
  device-gone) test_device_gone ;;
  *) fail "unknown case $case_name" ;;
esac
harness_finish
