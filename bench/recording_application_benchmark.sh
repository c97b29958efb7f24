#!/bin/bash
# Whole-process measurement of recording: the application, window shown,
# records the reference scene (a colour background, an 800x450 picture
# rotated by 12 degrees, a 72 px text) on the 1920x1080 canvas at 30 frames
# per second, x264 veryfast at 6 Mb/s into Matroska, for SECONDS. Prints the
# CPU the process used while recording (cores, from /proc) and its peak
# resident memory.
#   recording_application_benchmark.sh BUILD_DIR [SECONDS]
# Needs a display: run it under tests/tools/with-display.
set -eu
BUILD=$1
SECONDS_TO_RUN=${2:-30}
WORK=$(mktemp -d /tmp/recording-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK/home
mkdir -p "$HOME" "$WORK/rec"
PY=/usr/bin/python3
ORVO=$BUILD/bin/orvo-studio
DATA=$WORK/data
DOCS=$WORK/docs

# The picture: a gradient PNG written without any imaging library.
"$PY" - "$WORK/picture.png" <<'PYEOF'
import struct, sys, zlib
w, h = 800, 450
rows = b"".join(b"\0" + bytes(v for x in range(w) for v in (x * 255 // w, y * 255 // h, 160))
                for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(png)
PYEOF

# A first run writes the default preferences; the recording output is then
# set to the benchmark's encoder settings.
echo 'session.callLater(function() { session.shutdown(); }, 200);' > "$WORK/prefs.js"
"$ORVO" --data-path="$DATA" --persisted-data-path="$DOCS" --exec-script="$WORK/prefs.js" \
  >/dev/null 2>&1
"$PY" - "$DOCS/prefs.json" "$WORK/rec" <<'PYEOF'
import json, sys
path, folder = sys.argv[1], sys.argv[2]
prefs = json.load(open(path))
user = prefs["user"]
user["horizontalSceneWidth"], user["horizontalSceneHeight"] = 1920, 1080
user["horizontalSceneFrameRate"] = 30.0
for output in user["output"]["outputDescriptions"]["outputs"]:
    if output["outputType"] != "Recording":
        continue
    output.update(isEnabled=True, autoStart=True, uri="file://" + folder, videoFormat="Matroska")
    for track in output["videoTracks"]:
        track.update(encoder="X264", qualityPreset="P3", targetBitrate=6000000, peakBitrate=0,
                     scaledWidth=-1, scaledHeight=-1, overrideFrameRate=-1.0)
json.dump(prefs, open(path, "w"))
PYEOF

cat > "$WORK/bench.js" <<EOF
session.addScene();
const background = session.addLayerByName("Rectangle");
background.x = 0; background.y = 0; background.width = 1920; background.height = 1080;
background.backgroundColorEnabled = true; background.backgroundColor = "#2050a0";
const picture = session.addLayerByName("Image");
picture.source = "file://$WORK/picture.png";
picture.x = 560; picture.y = 315; picture.width = 800; picture.height = 450; picture.rotation = 12;
const text = session.addLayerByName("Text");
text.x = 100; text.y = 80; text.width = 1200; text.height = 120;
text.text = "Orvo Studio recording benchmark"; text.pixelSize = 72;
session.callLater(function() {
  session.startRecording();
  session.callLater(function() {
    session.stopRecording();
    session.callLater(function() { session.shutdown(); }, 1500);
  }, $SECONDS_TO_RUN * 1000);
}, 1000);
EOF

"$PY" - "$ORVO" "$DATA" "$DOCS" "$WORK/bench.js" "$WORK/rec" "$SECONDS_TO_RUN" <<'PYEOF'
import glob, os, subprocess, sys, time
orvo, data, docs, script, folder, seconds = sys.argv[1:7]
seconds = int(seconds)
hz = os.sysconf("SC_CLK_TCK")
process = subprocess.Popen([orvo, f"--data-path={data}", f"--persisted-data-path={docs}",
                            f"--exec-script={script}"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
def ticks():
    fields = open(f"/proc/{process.pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])
def peak_rss_kb():
    for line in open(f"/proc/{process.pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0
# The recording starts when its file appears; measure the next SECONDS - 2
# (the last seconds include the stop).
deadline = time.monotonic() + 60
while not glob.glob(os.path.join(folder, "*.mkv")) and time.monotonic() < deadline:
    time.sleep(0.05)
if not glob.glob(os.path.join(folder, "*.mkv")):
    sys.exit("no recording started")
time.sleep(1)
t0, w0 = ticks(), time.monotonic()
time.sleep(seconds - 2)
t1, w1 = ticks(), time.monotonic()
peak = peak_rss_kb()
process.wait(timeout=60)
recording = glob.glob(os.path.join(folder, "*.mkv"))[0]
print(f"CPU while recording 1080p30 x264 veryfast 6 Mb/s: {(t1 - t0) / hz / (w1 - w0):.2f} cores")
print(f"peak resident memory: {peak / 1024:.0f} MB")
print(f"recording: {os.path.getsize(recording) / 1e6:.1f} MB")
PYEOF
