#!/usr/bin/env bash
# Opens the game in a window; without a display, plays a short headless match and prints the result.
set -u
exe="$1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
fi
echo "No display found: running a short headless match instead."
exec "$exe" --headless --autoplay --frames 3600 --seed 1
