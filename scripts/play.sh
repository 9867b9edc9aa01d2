#!/usr/bin/env bash
# Opens the game (the level grid) in a window; without a display, lets the bots play the
# campaign headless from the grid for five minutes and prints the result. AUTOPLAY=1 lets the
# bots play in the window too; extra arguments go to the game (make play ARGS="--level 3").
set -u
exe="$1"
shift
args=("$@")
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  if [ "${AUTOPLAY:-0}" = "1" ]; then args+=(--autoplay); fi
  exec "$exe" "${args[@]}"
fi
echo "No display found: the bots play the campaign headless instead."
exec "$exe" --headless --autoplay --frames 18000 --seed 1 "${args[@]}"
