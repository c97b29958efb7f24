#!/usr/bin/env bash
# Whole-program tests of recording and streaming: the built orvo-studio runs
# a script that records or streams a composed scene, with outputs set up in
# its stored preferences; ffprobe and nginx's RTMP module check the result.
#   output_test.sh ORVO_STUDIO CASE   (under tests/tools/with-display)
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
case_name=$2
PY=/usr/bin/python3
export HOME="$harness_tmp/home"
mkdir -p "$HOME" "$harness_tmp/rec"
HARNESS_EXIT_LIMIT=60

# The scene: a red rectangle on the landscape canvas at a known place.
SCENE_SCRIPT='session.addScene();
const box = session.addLayerByName("Rectangle");
box.x = 200; box.y = 200; box.width = 400; box.height = 300;
box.backgroundColorEnabled = true; box.backgroundColor = "#ff0000";'

# run_scene_for_six_seconds Recording|Streaming: the scene, then 6 s of the
# outputs of that kind, then a clean quit.
run_scene_for_six_seconds() {
  harness_run "$SCENE_SCRIPT
session.callLater(function() {
  session.start$1();
  session.callLater(function() {
    session.stop$1();
    session.callLater(function() { session.shutdown(); }, 1500);
  }, 6000);
}, 500);"
  expect_status 0
}

# First run: the program writes its default preferences, which the case
# then edits (outputs are set up in the preferences, as the settings pages
# store them).
write_default_prefs() {
  harness_run 'session.callLater(function() { session.shutdown(); }, 200);'
  expect_status 0
}

# edit_prefs PYTHON_STATEMENTS: `outputs` is the stored list, `recording`
# the stored recording output, `fresh(d)` a deep copy with new ids.
edit_prefs() {
  "$PY" - "$HARNESS_DOCUMENTS/prefs.json" "$1" <<'PYEOF'
import copy, json, secrets, sys
path, code = sys.argv[1], sys.argv[2]
prefs = json.load(open(path))
user = prefs["user"]
user["horizontalSceneFrameRate"] = 30.0
outputs = user["output"]["outputDescriptions"]["outputs"]
recording = next(o for o in outputs if o["outputType"] == "Recording")
def fresh(d):
    d = copy.deepcopy(d)
    d["id"] = secrets.token_hex(16).upper()
    for t in d.get("audioTracks", []) + d.get("videoTracks", []):
        t["id"] = secrets.token_hex(16).upper()
    return d
exec(code)
json.dump(prefs, open(path, "w"))
PYEOF
}

# check_file PATH W H MIN: h264 of W x H and aac 48000/2, the first video
# packet at pts 0, decode times that never go back, each track MIN to 7.5 s
# long (the outputs run 6 s).
check_file() {
  "$PY" - "$1" "$2" "$3" "$4" <<'PYEOF' 2> "$harness_tmp/check" || fail "$1: $(cat "$harness_tmp/check")"
import json, subprocess, sys
path, w, h, least = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
out = subprocess.run(["ffprobe", "-v", "error", "-show_streams", "-show_packets", "-of", "json", path],
                     capture_output=True, text=True).stdout
data = json.loads(out or "{}")
streams = data.get("streams", [])
video = [s for s in streams if s["codec_type"] == "video"]
audio = [s for s in streams if s["codec_type"] == "audio"]
problems = []
if not video or video[0]["codec_name"] != "h264" or (video[0]["width"], video[0]["height"]) != (w, h):
    problems.append("video %s" % video[:1])
if not audio or audio[0]["codec_name"] != "aac" or audio[0]["sample_rate"] != "48000" or audio[0]["channels"] != 2:
    problems.append("audio %s" % audio[:1])
packets = data.get("packets", [])
if video:
    vi = video[0]["index"]
    vp = [p for p in packets if p["stream_index"] == vi]
    if not vp or float(vp[0]["pts_time"]) != 0.0:
        problems.append("first video pts %s" % (vp[0]["pts_time"] if vp else None))
for s in video[:1] + audio[:1]:
    sp = [p for p in packets if p["stream_index"] == s["index"]]
    end = max((float(p["pts_time"]) + float(p.get("duration_time", 0)) for p in sp), default=0)
    if not least <= end <= 7.5:
        problems.append("%s ends at %.2f s" % (s["codec_type"], end))
for s in streams:
    dts = [int(p["dts"]) for p in packets if p["stream_index"] == s["index"] and "dts" in p]
    if any(b < a for a, b in zip(dts, dts[1:])):
        problems.append("dts goes back in stream %d" % s["index"])
if problems:
    sys.stderr.write("; ".join(problems) + "\n")
    sys.exit(1)
PYEOF
}

# check_pixels PATH: in a frame from the middle, the rectangle's centre is
# red and a point far from it is not.
check_pixels() {
  "$PY" - "$1" <<'PYEOF' || fail "$1: the frame does not show the scene's rectangle"
import subprocess, sys
raw = subprocess.run(["ffmpeg", "-v", "error", "-ss", "3", "-i", sys.argv[1], "-frames:v", "1",
                      "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], capture_output=True).stdout
w = 1920
def px(x, y):
    i = (y * w + x) * 3
    return tuple(raw[i:i + 3])
if len(raw) < w * 1080 * 3:
    sys.exit(1)
inside, outside = px(400, 350), px(1500, 900)
red = lambda p: p[0] > 180 and p[1] < 80 and p[2] < 80
sys.stderr.write("inside %s outside %s\n" % (inside, outside))
sys.exit(0 if red(inside) and not red(outside) else 1)
PYEOF
}

# Four recording outputs, one per container, record the scene for 6 s.
test_recording() {
  write_default_prefs
  edit_prefs "
rec_uri = 'file://$harness_tmp/rec'
for fmt in ['Matroska', 'MP4', 'MOV', 'FLV']:
    o = fresh(recording)
    o['name'] = 'Show ' + fmt
    o['videoFormat'] = fmt
    o['uri'] = rec_uri
    o['isEnabled'] = True
    o['autoStart'] = True
    outputs.append(o)
recording['isEnabled'] = False
"
  run_scene_for_six_seconds Recording
  local ext
  for ext in mkv mp4 mov flv; do
    local name=$(cd "$harness_tmp/rec" && ls OrvoStudio_Recording_Show_*."$ext" 2>/dev/null | head -1)
    if [ -z "$name" ]; then
      fail "no .$ext recording: $(ls "$harness_tmp/rec")"
      continue
    fi
    case "$name" in
      OrvoStudio_Recording_Show_*_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]_at_*[ap]m.$ext) ;;
      *) fail "unexpected name $name" ;;
    esac
    # Only what is rendered before the encoders have started is missing:
    # the stop writes everything encoded before it.
    check_file "$harness_tmp/rec/$name" 1920 1080 5.5
  done
  if [ "${CHECK_PIXELS:-1}" = 1 ]; then
    check_pixels "$(ls "$harness_tmp"/rec/*.mkv | head -1)"
  fi
}

# nginx with its RTMP module on a free loopback port, recording what it gets.
start_nginx() {
  NGINX_DIR="$harness_tmp/nginx"
  mkdir -p "$NGINX_DIR/rec"
  NGINX_PORT=$("$PY" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  cat > "$NGINX_DIR/nginx.conf" <<CONF
user root;
daemon off;
worker_processes 1;
pid $NGINX_DIR/nginx.pid;
error_log $NGINX_DIR/error.log info;
load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;
events { worker_connections 64; }
rtmp { server { listen 127.0.0.1:$NGINX_PORT; application live { live on; record all; record_unique off; record_path $NGINX_DIR/rec; } } }
CONF
  /usr/sbin/nginx -p "$NGINX_DIR" -c "$NGINX_DIR/nginx.conf" -e "$NGINX_DIR/error.log" &
  NGINX_PID=$!
  for _ in $(seq 100); do
    "$PY" -c "import socket; socket.create_connection(('127.0.0.1', $NGINX_PORT), 1)" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "nginx did not start: $(cat "$NGINX_DIR/error.log")"
}

stop_nginx() {
  kill -QUIT "$NGINX_PID" 2>/dev/null
  wait "$NGINX_PID" 2>/dev/null
}

# A stream output publishes the scene to nginx: nginx records h264 and aac
# at the output's size, and the key is nowhere in the program's log.
test_streaming() {
  start_nginx
  write_default_prefs
  edit_prefs "
o = fresh(recording)
o['name'] = 'Test Stream'
o['outputType'] = 'Stream'
o['videoFormat'] = 'FLV'
o['uri'] = 'rtmp://127.0.0.1:$NGINX_PORT/live'
o['streamKey'] = 'SECRET123'
o['isEnabled'] = True
o['autoStart'] = True
outputs.append(o)
recording['isEnabled'] = False
"
  run_scene_for_six_seconds Streaming
  stop_nginx
  expect_file "$NGINX_DIR/rec/SECRET123.flv"
  [ -e "$NGINX_DIR/rec/SECRET123.flv" ] && check_file "$NGINX_DIR/rec/SECRET123.flv" 1920 1080 4.5
  expect_no_log "SECRET123"
  ! grep -qF SECRET123 "$harness_tmp/output" || fail "SECRET123 in the program's output"
}

"test_${case_name//-/_}"
harness_finish
