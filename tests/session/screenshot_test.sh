#!/usr/bin/env bash
# Screenshots of the program output through the running program: the
# screenshot command (F2) writes the rendered landscape canvas as a new PNG
# into the preferences' folder. Usage: screenshot_test.sh ORVO_STUDIO
set -u
here=$(dirname "$0")
. "$here/harness.sh"
harness_init "$1"

shots="$harness_tmp/shots"
mkdir -p "$shots"
ffmpeg -v error -y -f lavfi -i color=red:s=200x200 -frames:v 1 "$harness_tmp/red.png" ||
  { echo "ffmpeg cannot make the fixture" >&2; exit 1; }

# The pixel of a picture at x,y as "R G B".
pixel() {
  ffmpeg -v error -i "$1" -vf "crop=1:1:$2:$3,format=rgb24" -f rawvideo - | od -An -tu1 | xargs
}
# Whether "R G B" lies within 8 of the expected colour in every channel.
near() {
  local got=($1) want=($2) i
  for i in 0 1 2; do
    local d=$((got[i] - want[i]))
    [ ${d#-} -le 8 ] || return 1
  done
}

# The script lays out the scene, then stays for the screenshot; the command
# is the main window's shortcut, sent once the layer is in place.
printf '%s\n' "session.prefs().screenshotOutputDir = \"$shots\";
const image = session.addLayerByName(\"Image\");
image.source = \"file://$harness_tmp/red.png\";
session.callLater(function() {
  image.x = 100; image.y = 100; image.width = 200; image.height = 200;
  console.log(\"image placed\");
}, 300);
session.callLater(function() { session.shutdown(); }, 6000);" > "$harness_tmp/q.js"
"$harness_orvo" --data-path="$HARNESS_DATA" --persisted-data-path="$HARNESS_DOCUMENTS" \
  --exec-script="$harness_tmp/q.js" --skip-login --v=1 > "$harness_tmp/output" 2>&1 &
harness_pid=$!
for _ in $(seq 1 200); do
  harness_log | grep -q "image placed" && break
  sleep 0.1
done
sleep 1
xdotool key F2
for _ in $(seq 1 100); do
  ls "$shots"/*.png > /dev/null 2>&1 && break
  sleep 0.1
done
wait "$harness_pid"
harness_status=$?
harness_pid=
expect_status 0

files=("$shots"/Orvo_Studio_Screenshot_*_at_*.png)
if [ ${#files[@]} -ne 1 ] || [ ! -f "${files[0]}" ]; then
  fail "expected one screenshot file, found: $(ls "$shots")"
else
  shot=${files[0]}
  [[ $(basename "$shot") =~ ^Orvo_Studio_Screenshot_[0-9]{4}-[0-9]{2}-[0-9]{2}_at_[0-9]{1,2}\.[0-9]{2}\.[0-9]{2}\.[0-9]{3}\.png$ ]] ||
    fail "unexpected file name $(basename "$shot")"
  size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$shot")
  [ "$size" = 1920x1080 ] || fail "screenshot is $size"
  near "$(pixel "$shot" 200 200)" "255 0 0" || fail "not red at (200,200): $(pixel "$shot" 200 200)"
  near "$(pixel "$shot" 1000 600)" "0 0 0" || fail "not black at (1000,600): $(pixel "$shot" 1000 600)"
  near "$(pixel "$shot" 99 99)" "0 0 0" || fail "not black at (99,99): $(pixel "$shot" 99 99)"
fi
# No temporary file is left behind.
[ -z "$(ls -A "$shots" | grep -v '^Orvo_Studio_Screenshot_')" ] || fail "left over: $(ls -A "$shots")"
harness_finish
