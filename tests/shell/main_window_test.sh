#!/usr/bin/env bash
# Whole-program test of the main window under its own display and window
# manager (run through tests/tools/with-display):
#   main_window_test.sh ORVO_STUDIO [SCREENSHOT_DIR]
# A fresh data directory opens "Orvo Studio" maximized and records that in
# the local state; a second start comes back where the first was left. The
# sign-in overlay covers the window below its menu bar unless --skip-login
# is given (checked on the window's pixels). With SCREENSHOT_DIR, the screen
# is also saved with and without --skip-login.
set -u

orvo=$1
shots=${2:-}
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-main-window-test

data="$tmp/data"
start() {
  "$orvo" --data-path="$data" --persisted-data-path="$tmp/documents" "$@" > "$tmp/log" 2>&1 &
  pid=$!
  wait_until xdotool search --onlyvisible --name '^Orvo Studio$' || { fail "no visible main window: $(cat "$tmp/log")"; return 1; }
  window=$(xdotool search --onlyvisible --name '^Orvo Studio$' | head -n1)
}
stop() {
  wmctrl -i -c "$window"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
}
is_maximized() {
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}
stored() {
  /usr/bin/python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['uiStore']['OrvoMainWindow'].get(sys.argv[2]))" \
    "$data/local_state.json" "$1"
}
# Evaluated afresh on each try of wait_until.
stored_is() {
  [ "$(stored "$1" 2>/dev/null)" = "$2" ]
}
stored_width_is() {
  [ "$(/usr/bin/python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['uiStore']['OrvoMainWindow']['geometry']['width'])" \
    "$data/local_state.json" 2>/dev/null)" = "$1" ]
}

# The colour of the window's pixel at X Y, as "#RRGGBB" (from the 8-bit
# "srgb(r,g,b)" of ImageMagick's text output, whatever its depth).
pixel() {
  local rgb
  rgb=$(import -window "$window" -crop "1x1+$1+$2" +repage txt:- 2>/dev/null |
    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' | head -n1)
  [ -n "$rgb" ] && printf '#%02X%02X%02X' $rgb
}
window_size() {
  xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p' | tr 'x' ' '
}
# The sign-in overlay's own colour (LoggedOutView).
overlay_colour="#111114"
# Points below the menu bar, away from the overlay's centred text: a lower
# corner and the middle of the bottom quarter.
overlay_points() {
  local width height
  read -r width height < <(window_size)
  echo "20 $((height - 20))"
  echo "$((width / 2)) $((height * 7 / 8))"
}
overlay_covers() {
  local x y
  while read -r x y; do
    [ "$(pixel "$x" "$y")" = "$overlay_colour" ] || return 1
  done < <(overlay_points)
}
# The window has drawn its first frame at those points (X leaves a fresh
# window black).
drawn() {
  local x y colour
  while read -r x y; do
    colour=$(pixel "$x" "$y")
    [ -n "$colour" ] && [ "$colour" != "#000000" ] || return 1
  done < <(overlay_points)
}
overlay_absent() {
  local x y
  while read -r x y; do
    [ "$(pixel "$x" "$y")" != "$overlay_colour" ] || return 1
  done < <(overlay_points)
}

wait_until wmctrl -m || { echo "FAIL: no window manager" >&2; exit 1; }

# First start: the exact title, maximized, and the state saved 250 ms later.
start --skip-login || exit 1
[ "$(xdotool getwindowname "$window")" = "Orvo Studio" ] || fail "title: $(xdotool getwindowname "$window")"
wait_until is_maximized || fail "the first start is not maximized: $(xprop -id "$window" _NET_WM_STATE)"
# The application's icon reaches the window manager (xprop draws it as "Icon (128 x 128):").
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (128 x 128)' \
  || fail "no application icon on the window: $(xprop -id "$window" _NET_WM_ICON | cut -c1-80)"
wait_until stored_is maximized True || fail "no maximized entry in local_state.json"
wait_until drawn || fail "--skip-login: the window was never drawn"
overlay_absent || fail "--skip-login: the sign-in overlay covers the window ($(pixel $(overlay_points | head -n1)))"
[ -n "$shots" ] && import -window root "$shots/main-window-skip-login.png"

# Left un-maximized at a place of the user's: the next start comes back there.
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
# Above the window's minimum size (690x856), which the window manager enforces.
wmctrl -i -r "$window" -e 0,100,120,900,900
wait_until stored_is maximized False || fail "un-maximizing was not saved"
wait_until stored_width_is 900 || fail "the new size was not saved: $(cat "$data/local_state.json")"
saved=$(stored geometry)
stop

start || exit 1
wait_until overlay_covers || fail "without --skip-login: no sign-in overlay ($(pixel $(overlay_points | head -n1)))"
[ -n "$shots" ] && import -window root "$shots/main-window-login.png"
is_maximized && fail "the second start is maximized"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "900x900" ] || fail "second start geometry $geometry, saved $saved"
stop

[ "$failures" -eq 0 ]
