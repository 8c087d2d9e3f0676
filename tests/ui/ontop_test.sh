#!/usr/bin/env bash
# The officer search dialog under a real window manager (openbox on its own virtual display):
# it has no title bar, so no title-bar buttons; it is moved by dragging its face; and it stays
# above a window that opens after it and takes the focus. Usage: ontop_test.sh ONTOP_WINDOW_PROGRAM
set -euo pipefail
program=$1

if [ -z "${VELK_ONTOP_INNER:-}" ]; then
  for tool in xvfb-run openbox xprop xmessage xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
  done
  # xvfb-run starts the display, runs this script again inside it and ends the display after.
  exec env VELK_ONTOP_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# waitfor SECONDS COMMAND...: until the command succeeds.
waitfor() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
waitfor 20 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
  fail "openbox did not start: $(cat "$work/openbox.log")"

HOME="$work" QT_QPA_PLATFORM=xcb "$program" >"$work/windows" 2>"$work/program.log" &
pids+=($!)
waitfor 20 grep -q '^search ' "$work/windows" || fail "the dialog did not open: $(cat "$work/program.log")"
search=$(sed -n 's/^search //p' "$work/windows")

# openbox has taken the dialog in once it tells the dialog its frame.
managed() { xprop -id "$search" _NET_FRAME_EXTENTS | grep -q '='; }
waitfor 20 managed || fail "openbox did not manage the dialog"

extents=$(xprop -id "$search" _NET_FRAME_EXTENTS | sed 's/.*= //')
IFS=', ' read -r left right top bottom <<<"$extents"
[ "$top" -le "$left" ] && [ "$top" -le "$bottom" ] ||
  fail "the dialog has a title bar (frame left, right, top, bottom: $extents)"
xprop -id "$search" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
  fail "the dialog does not stay on top: $(xprop -id "$search" _NET_WM_STATE)"

# Dragged by its face (between the options and the close button), it follows the mouse.
place_of() { xwininfo -id "$search" | sed -n "s/.*Absolute upper-left $1: *//p"; }
x0=$(place_of X)
y0=$(place_of Y)
xdotool mousemove $((x0 + 188)) $((y0 + 70)) mousedown 1 sleep 0.3 \
  mousemove $((x0 + 230)) $((y0 + 120)) sleep 0.3 mousemove $((x0 + 288)) $((y0 + 170)) sleep 0.3 \
  mouseup 1
moved() { [ "$(place_of X)" -eq $((x0 + 100)) ] && [ "$(place_of Y)" -eq $((y0 + 100)) ]; }
waitfor 10 moved || fail "dragging its face moved the dialog from $x0,$y0 to $(place_of X),$(place_of Y)"

# Another program's window opens, takes the focus and is raised: the dialog stays above it.
xmessage -name other "another program" &
pids+=($!)
other=""
find_other() {
  other=$(xprop -root _NET_CLIENT_LIST | tr ',' '\n' | sed -n 's/.*\(0x[0-9a-f]*\).*/\1/p' |
    while read -r id; do
      xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"other"' && echo "$id"
    done | head -n 1)
  [ -n "$other" ]
}
waitfor 20 find_other || fail "the other window did not open"
waitfor 20 sh -c "xprop -id $other _NET_FRAME_EXTENTS | grep -q '='" || fail "openbox did not manage the other window"
sleep 0.5

# Stacking order, bottom to top, as numbers so that "0x00a" and "0xa" are one window.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr ',' '\n' | sed -n 's/.*\(0x[0-9a-f]*\).*/\1/p' |
  while read -r id; do printf '%d\n' "$id"; done)
place() { grep -n -x "$(printf '%d' "$1")" <<<"$stacking" | cut -d: -f1; }
above=$(place "$search")
below=$(place "$other")
[ -n "$above" ] && [ -n "$below" ] || fail "windows missing from the stacking order: $stacking"
[ "$above" -gt "$below" ] || fail "the other window covers the dialog (stacking: $stacking)"
echo "the search dialog stays on top without title-bar buttons"
