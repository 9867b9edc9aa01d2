#!/usr/bin/env bash
# Opens the battle (Beginner level 1) in a window; without a display, lets the bot play the
# level headless and prints the result. AUTOPLAY=1 lets the bot play in the window too; extra
# arguments go to the game (make play ARGS="--level 3").
set -u
exe="$1"
shift
args=(--level 1 "$@")
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  if [ "${AUTOPLAY:-0}" = "1" ]; then args+=(--autoplay); fi
  exec "$exe" "${args[@]}"
fi
echo "No display found: the bot plays level 1 headless instead."
exec "$exe" --headless --autoplay --frames 18000 --seed 1 "${args[@]}"
