#!/usr/bin/env bash
# Whole-program cases of the capture layers: a camera layer on the fake
# camera, and a display layer of the run's own X screen. Usage:
#   capture_test.sh ORVO_STUDIO CASE
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
case_name=$2

# The camera list's "device" role.
device_role=$((0x0100 + 4))

camera_layer_filter='[.session | .. | objects
  | select(.deviceId == "test123" and .displayName == "fake_device_0" and .version == 1)] | length == 1'

test_camera() {
  export HOME="$harness_tmp/home"
  mkdir -p "$HOME"
  local session_file="$HARNESS_DOCUMENTS/default/session.json"
  harness_run '
const scene = session.addScene();
const list = Qt.createQmlObject("import QtQml; import Orvo; QtObject {"
  + " readonly property var cameras: Session.videoDeviceListModel }", scene, "tools").cameras;
const layer = session.addLayerByName("Video device");
layer.captureController.device = list.data(list.index(0, 0), '"$device_role"');
session.callLater(function() {
  console.log("camera layer " + layer.implicitWidth + "x" + layer.implicitHeight
      + " status " + layer.captureController.status);
  session.shutdown();
}, 3000);' --use-fake-device-for-media-stream --v=2 --skip-login
  expect_status 0
  expect_log "status is now: Live"
  expect_log "camera layer 1920x1080 status 1"
  jq -e "$camera_layer_filter" "$session_file" > /dev/null ||
    fail "no stored camera layer: $(head -c 600 "$session_file")"

  # Without the camera the layer says it is gone and keeps its keys.
  harness_run 'session.callLater(function() { session.shutdown(); }, 1000);' --skip-login
  expect_status 0
  expect_log "Failed to restore device descriptor: MissingDevice"
  expect_log "The device is no longer detected by the system. Was it unplugged?"
  jq -e "$camera_layer_filter" "$session_file" > /dev/null ||
    fail "the camera layer lost its keys: $(head -c 600 "$session_file")"
}

test_display() {
  xsetroot -solid '#00ff00'
  harness_run '
const tools = Qt.createQmlObject("import QtQml; import Orvo.Backend; QtObject {"
  + " readonly property var system: System }", session, "tools");
session.addScene();
session.callLater(function() {
  const layer = session.addLayerByName("Display capture");
  layer.setCaptureSource(tools.system.captureSources[0]);
  session.callLater(function() {
    console.log("display layer " + layer.implicitWidth + "x" + layer.implicitHeight
        + " capturing " + layer.isCapturing);
    session.shutdown();
  }, 2000);
}, 1000);'
  expect_status 0
  expect_log "display layer 1920x1080 capturing true"
}

case "$case_name" in
  camera) test_camera ;;
  display) test_display ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
harness_finish
