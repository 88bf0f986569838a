#!/bin/bash
# Smoke test of the desktop shell under Xvfb (no window manager): the main
# window opens at 1440 x 900 in the middle of the screen with a minimum of
# 1040 x 640, its page boots and reaches the host, a screenshot is taken, and
# closing the window ends the program with the close and exit lines in the log.
#   usage: tests/desktop/smoke.sh BINARY WORK_DIR
set -u

# Always a display of its own: a known screen, no window manager, and no
# window popping up on the desktop of whoever runs the tests.
if [ -z "${QUILLMAR_SMOKE_XVFB:-}" ]; then
  exec env QUILLMAR_SMOKE_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

binary=$(realpath "${1:?the built quillmar binary}")
work=$(mkdir -p "${2:?a work folder}" && realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

home="$work/home"
rm -rf "$home"
mkdir -p "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
log="$XDG_DATA_HOME/app.quillmar.desktop/logs/quillmar.log"
catalogue="$XDG_CONFIG_HOME/app.quillmar.desktop/pemdro-tracks.db"

cc -O2 -o "$work/x11_window" "$here/x11_window.c" -lX11 || exit 2
x11() { "$work/x11_window" "$@"; }

"$binary" >"$work/stdout.log" 2>&1 &
pid=$!

fail() {
  echo "smoke: FAILED: $*" >&2
  echo "--- quillmar.log" >&2; cat "$log" >&2 2>/dev/null
  echo "--- output (last 30 lines)" >&2; tail -n 30 "$work/stdout.log" >&2
  kill "$pid" 2>/dev/null
  exit 1
}

# Waits up to $1 tenths of a second for the command in the other arguments.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

window=""
find_main() { window=$(x11 find Quillmar 2>/dev/null); }
wait_for 300 find_main || fail "the main window did not open"

# Booted: the page forwarded a line through ui_log or loaded the catalogue.
booted() { grep -q '] ui: ' "$log" 2>/dev/null || [ -e "$catalogue" ]; }
wait_for 300 booted || fail "the page did not reach the host"

size=$(x11 size "$window")
[ "$size" = "1440x900" ] || fail "main window is $size, not 1440x900"
screen=$(x11 size root)
centre="$(((${screen%x*} - 1440) / 2)),$(((${screen#*x} - 900) / 2))"
position=$(x11 position "$window")
[ "$position" = "$centre" ] || fail "main window is at $position, not centred at $centre"
minimum=$(x11 min-size "$window")
[ "$minimum" = "1040x640" ] || fail "main window's minimum is ${minimum:-unset}, not 1040x640"

sleep 1  # let the page paint before the picture
ffmpeg -loglevel error -y -f x11grab -video_size "$screen" -i "$DISPLAY" -frames:v 1 \
  "$work/desktop-main.png" || fail "no screenshot"

x11 close "$window" || fail "cannot send the close request"
for ((i = 0; i < 150; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then fail "still running after the close request"; fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"

expected=$'window main: close requested\nwindow main: closed\nexit requested (code None)\nexit'
actual=$(tail -n 4 "$log" | sed -E 's/^(\[[^]]*\]){4} //')
[ "$actual" = "$expected" ] || fail $'the log does not end with the close and exit lines:\n'"$actual"

echo "smoke: ok (screenshot $work/desktop-main.png)"
