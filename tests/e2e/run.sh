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
# 5. The window names as the X server reports them (_NET_WM_NAME) are
#    " Lumorith" and, for the About window opened from the File menu by
#    mouse, "About", with nothing appended.
# 6. The last item of "Visuals" is reached by mouse on a 1366x768 screen (the
#    menu scrolls in one column) and chosen: the effect changes.
# 7. Closing the window ends the program with exit code 0.
# 8. With no window manager to place it, the About window opens centred over
#    the main window.
# 9. Unmapped on a full-speed effect, the program uses next to no processor
#    time; mapped again, it draws again.
# 10. With no display to open (DISPLAY unset, or naming a display that is not
#     there) the program says that it needs one and where it looked, and
#     exits with status 1.
# 11. Under a window manager that frames windows, the whole frame stands on
#     the 1366x768 screen, centred.
# LUMORITH_START_EFFECT makes the program start on the given effect number.
set -euo pipefail

app=$(realpath "$1")
bench="$(dirname "$app")/lumorith-bench"

if [ -z "${LUMO_E2E_INSIDE:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" env LUMO_E2E_INSIDE=1 bash "$0" "$@"
fi

work=$(mktemp -d)
app_pid=""
wm_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$wm_pid" ] && kill -0 "$wm_pid" 2>/dev/null; then kill "$wm_pid" 2>/dev/null || true; fi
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

# 10: no display. A display number nothing answers on: no socket, no lock.
no_display() {
  local what=$1 shown=$2 code=0
  shift 2
  timeout 60 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$app" >"$work/nodisplay.log" 2>&1 || code=$?
  [ "$code" = 1 ] || { cat "$work/nodisplay.log" >&2; fail "$what: exit code $code (wanted 1)"; }
  grep -qF "lumorith: cannot start: it needs a graphical display, X11 or Wayland" "$work/nodisplay.log" &&
    grep -qF "$shown" "$work/nodisplay.log" && grep -qF "WAYLAND_DISPLAY is unset" "$work/nodisplay.log" ||
    { cat "$work/nodisplay.log" >&2; fail "$what: the message does not say what is needed and where it looked"; }
  ! grep -q "Reinstalling" "$work/nodisplay.log" || fail "$what: the toolkit's advice to reinstall"
  pass "$what: status 1, '$shown'"
}
absent=90
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done
no_display "DISPLAY unset" "DISPLAY is unset" -u DISPLAY
no_display "DISPLAY=:$absent" "DISPLAY is ':$absent'" DISPLAY=":$absent"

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

# The window's origin on the screen: wx, wy.
window_origin() {
  eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/{print "wx=" $4} /Absolute upper-left Y/{print "wy=" $4}')"
}
# The program's visible windows other than the main one, tallest first: "id height".
other_windows() {
  local w
  for w in $(xdotool search --onlyvisible --class lumorith 2>/dev/null); do
    [ "$w" = "$wid" ] && continue
    echo "$w $(xwininfo -id "$w" | awk '/Height:/{print $2}')"
  done | sort -k2 -n -r
}
# Geometry of a window: px, py, pw, ph.
geometry_of() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "px=" $4} /Absolute upper-left Y/{print "py=" $4}
    /Width:/{print "pw=" $2} /Height:/{print "ph=" $2}')"
}

# 5: window names, without the application's name appended.
net_name() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
[ "$(net_name "$wid")" = " Lumorith" ] || fail "main window's _NET_WM_NAME is '$(net_name "$wid")'"
window_origin
# "&File" is the first title of the menu bar; "About" its second item.
xdotool mousemove $((wx + 20)) $((wy + 8)) click 1
sleep 0.5
read -r filemenu _ < <(other_windows) || fail "the File menu did not open"
geometry_of "$filemenu"
xdotool mousemove $((px + pw / 2)) $((py + ph * 3 / 4)) click 1
about=""
for _ in $(seq 1 30); do
  about=$(xdotool search --onlyvisible --name '^About$' 2>/dev/null | head -n 1 || true)
  [ -n "$about" ] && break
  sleep 0.1
done
[ -n "$about" ] || fail "no About window after File > About"
[ "$(net_name "$about")" = "About" ] || fail "About window's _NET_WM_NAME is '$(net_name "$about")'"
pass "window names ' Lumorith' and 'About' as the X server reports them"
# 8: nothing here places windows, so where About stands is the program's doing.
geometry_of "$wid"
main_cx=$((px + pw / 2)) main_cy=$((py + ph / 2))
geometry_of "$about"
about_cx=$((px + pw / 2)) about_cy=$((py + ph / 2))
off=$(( (about_cx - main_cx) * (about_cx - main_cx) + (about_cy - main_cy) * (about_cy - main_cy) ))
[ "$off" -le 25 ] || fail "About's centre $about_cx,$about_cy is not over the main window's $main_cx,$main_cy"
pass "About opens centred over the main window ($about_cx,$about_cy)"
"$work/close" "$about"

# 6: the last item of "Visuals" by mouse. Its title follows "&File" and
# "Window"; the popup that opens runs the screen's height.
last_text=$(awk '/^constexpr const char\* kVisuals\[\]/{on=1; next} on && /^};/{exit} on' \
  "$(dirname "$0")/../../catalogue/MenuTexts.cpp" | tail -n 1 | sed 's/^ *"//; s/",* *$//')
"$work/close" "$wid"
wait_end
start_app 0
window_origin
shoot_canvas "$work/menu-before.png"
menu=""
for rx in $(seq 100 15 220); do
  xdotool mousemove $((wx + rx)) $((wy + 8)) click 1
  sleep 0.5
  read -r w h < <(other_windows) || true
  if [ -n "${w:-}" ] && [ "${h:-0}" -gt 600 ]; then menu=$w; break; fi
done
[ -n "$menu" ] || fail "the Visuals menu did not open as one tall column"
geometry_of "$menu"
[ "$((py + ph))" -le 768 ] && [ "$py" -ge 0 ] || fail "the Visuals menu runs off the screen ($py + $ph)"
[ "$pw" -lt 683 ] || fail "the Visuals menu spreads over $pw pixels: more than one column"
# The wheel over the menu scrolls it to its end; the last item then stands
# at its bottom.
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
sleep 0.2
xdotool click --repeat 400 --delay 2 5
sleep 0.5
xdotool mousemove $((px + pw / 2)) $((py + ph - 14))
sleep 0.3
xdotool click 1
sleep 1
shoot_canvas "$work/menu-after.png"
[ "$(bright "$work/menu-before.png")" -eq 0 ] || fail "effect 0 was expected to draw nothing"
[ "$(bright "$work/menu-after.png")" -gt 100 ] || fail "choosing the last Visuals item ('$last_text') changed nothing"
pass "the last Visuals item ('$last_text') reached by mouse and chosen"

# 7: closing the window.
"$work/close" "$wid"
wait_end
[ "$code" = "0" ] || fail "closing the window: exit code $code"
pass "closing the window ends with exit code 0"

# 9: processor time in clock ticks over two seconds.
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
busy() { local a; a=$(ticks); sleep 2; echo $(($(ticks) - a)); }
hz=$(getconf CLK_TCK)
start_app 299
xdotool windowunmap --sync "$wid"
sleep 1.5  # the frame in flight and the news of the unmapping
hidden=$(busy)
xdotool windowmap --sync "$wid"
sleep 0.5
shown=$(busy)
# A tenth of one processor at most while hidden; the spinning timer took all of one.
[ "$((hidden * 10))" -le "$((2 * hz))" ] || fail "hidden on effect 299: $hidden ticks in 2 s (wanted at most $((2 * hz / 10)))"
[ "$shown" -gt "$hidden" ] && [ "$shown" -gt "$((2 * hz / 10))" ] || fail "mapped again on effect 299: $shown ticks in 2 s, no frames"
pass "effect 299: $hidden ticks in 2 s while hidden, $shown once shown again ($hz a second)"
"$work/close" "$wid"
wait_end
[ "$code" = "0" ] || fail "closing after the hidden run: exit code $code"

# 11: a window manager that frames windows, as a new user's desktop does.
command -v openbox >/dev/null || fail "openbox is missing (tools/install-deps.sh installs it)"
openbox >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
start_app 0
# The frame: the client's geometry and the edges the manager reports
# (left, right, top, bottom).
frame_of() {
  geometry_of "$wid"
  read -r el er et eb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',') || true
  fx=$((px - ${el:-0})) fy=$((py - ${et:-0}))
  fw=$((pw + ${el:-0} + ${er:-0})) fh=$((ph + ${et:-0} + ${eb:-0}))
}
# The manager frames the window after it is shown: the program moves it then.
placed=""
for _ in $(seq 1 30); do
  frame_of
  if [ -n "${eb:-}" ] && [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ "$((fx + fw))" -le 1366 ] &&
     [ "$((fy + fh))" -le 768 ] && [ "$(((2 * fx + fw - 1366) ** 2 + (2 * fy + fh - 768) ** 2))" -le 8 ]; then
    placed=yes
    break
  fi
  sleep 0.1
done
[ -n "$placed" ] || fail "framed by a window manager, the frame (edges ${el:-?} ${er:-?} ${et:-?} ${eb:-?}) spans" \
  "$fx,$fy to $((fx + fw)),$((fy + fh)) on the 1366x768 screen: not whole and centred"
pass "framed by a window manager, the whole frame ${fw}x${fh} stands at $fx,$fy, centred"
"$work/close" "$wid"
wait_end
[ "$code" = "0" ] || fail "closing the framed window: exit code $code"
