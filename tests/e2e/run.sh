#!/usr/bin/env bash
# End to end: the real program under a virtual X server.
#   usage: tests/e2e/run.sh path/to/lumorith
# 1. The window appears with the title " Lumorith" at 1280x720 or larger.
# 2. On black frames (an effect number no effect has) the watermark's faint
#    traces show, and only faint ones.
# 3. Ctrl+Q ends the program with exit code 0.
# 4. With an effect that draws (found with lumorith-bench): Alt and then the
#    right arrow step to it, and two screenshots a second apart differ;
#    skipped while no effect draws yet.
# 5. Closing the window ends the program with exit code 0.
# LUMORITH_START_EFFECT makes the program start on the given effect number.
set -euo pipefail

app=$(realpath "$1")
bench="$(dirname "$app")/lumorith-bench"

if [ -z "${LUMO_E2E_INSIDE:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" env LUMO_E2E_INSIDE=1 bash "$0" "$@"
fi

work=$(mktemp -d)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# Asking a window to close as a window manager would: WM_DELETE_WINDOW.
cat > "$work/close.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d || argc < 2) return 1;
  Window w = (Window)strtoul(argv[1], NULL, 0);
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
  XCloseDisplay(d);
  return 0;
}
EOF
cc -o "$work/close" "$work/close.c" -lX11 || fail "cannot build the close helper (libx11-dev)"

# Starts the program on an effect number; sets app_pid and wid.
start_app() {
  LUMORITH_START_EFFECT="$1" "$app" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '^ Lumorith$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the program ended on start"; }
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window titled ' Lumorith' appeared"
  sleep 1  # a few frames
}

# Waits up to ten seconds for the program to end; sets code to its exit code.
wait_end() {
  code="still running"
  for _ in $(seq 1 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid" && code=0 || code=$?
      app_pid=""
      return
    fi
    sleep 0.1
  done
}

# The canvas fills the window below its menu bar: the bottom 720 rows of a
# window at its design size.
shoot_canvas() {
  import -window "$wid" "$work/window.png"
  local h
  h=$(identify -format '%h' "$work/window.png")
  convert "$work/window.png" -crop "1280x720+0+$((h - 720))" +repage "$1"
}

# 1 and 2: black frames.
start_app 0
name=$(xdotool getwindowname "$wid")
[ "$name" = " Lumorith" ] || fail "title is '$name'"
eval "$(xwininfo -id "$wid" | awk '/Width:/{print "width=" $2} /Height:/{print "height=" $2}')"
{ [ "$width" -ge 1280 ] && [ "$height" -ge 720 ]; } || fail "window is ${width}x${height}"
pass "window ' Lumorith' at ${width}x${height}"

shoot_canvas "$work/black.png"
# Non-black pixels of the canvas, and the brightest channel among them.
lit=$(convert "$work/black.png" -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
brightest=$(convert "$work/black.png" -format '%[fx:round(maxima*255)]' info:)
mark=$(convert "$work/black.png" -crop 200x40+10+0 -colorspace gray -threshold 0 \
  -format '%[fx:round(mean*w*h)]' info:)
[ "$lit" -gt 200 ] || fail "no watermark traces ($lit pixels lit)"
[ "$mark" -gt 20 ] || fail "no watermark at the top left ($mark pixels lit)"
[ "$brightest" -le 12 ] || fail "the watermark is not faint (brightest channel $brightest)"
pass "watermark traces: $lit faint pixels, brightest channel $brightest"

# 3: Ctrl+Q.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+q
wait_end
[ "$code" = "0" ] || fail "Ctrl+Q: exit code $code"
pass "Ctrl+Q ends with exit code 0"

# 4: the first effect that draws, if any does yet. The program starts on the
# number below it, which draws nothing; Alt pressed alone and then the right
# arrow must reach the window and step to the drawing effect, which then
# changes from one second to the next.
effect=""
if [ -x "$bench" ]; then
  for first in $(seq 1 50 502); do
    "$bench" --frames 1 --canvas 1280x720 --effects "$first-$((first + 49 > 502 ? 502 : first + 49))" \
      >"$work/bench.tsv" 2>/dev/null || true
    effect=$(awk -F'\t' '$1 !~ /^#/ && $1 > 0 && $3 > 0 && $6 > 1000 { print $1; exit }' "$work/bench.tsv")
    [ -n "$effect" ] && break
  done
fi
# Pixels brighter than the faint watermark.
bright() { convert "$1" -colorspace gray -threshold 5% -format '%[fx:round(mean*w*h)]' info:; }
if [ -n "$effect" ]; then
  start_app $((effect - 1))
  shoot_canvas "$work/before.png"
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key alt
  sleep 0.2
  xdotool key Right
  sleep 1
  shoot_canvas "$work/a.png"
  [ "$(bright "$work/before.png")" -eq 0 ] || fail "effect $((effect - 1)) was expected to draw nothing"
  [ "$(bright "$work/a.png")" -gt 100 ] || fail "the right arrow after Alt did not bring effect $effect"
  pass "Alt, then the right arrow: effect $((effect - 1)) to $effect"
  sleep 1
  shoot_canvas "$work/b.png"
  changed=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
  [ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "effect $effect: screenshots a second apart are equal"
  pass "effect $effect: $changed pixels changed in a second"
else
  echo "skip: no effect draws yet; screenshots not compared"
  start_app 0
fi

# 5: closing the window.
"$work/close" "$wid"
wait_end
[ "$code" = "0" ] || fail "closing the window: exit code $code"
pass "closing the window ends with exit code 0"
