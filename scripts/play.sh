#!/usr/bin/env bash
# Opens the game in a window; without a display, plays a short headless match and prints the result.
# Until the game's own scene exists, the window opens the playground sandbox.
set -u
exe="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scene=()
if [ ! -f "$here/data/scenes/game.json" ]; then
  scene=(--scene playground)
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "${scene[@]}"
fi
echo "No display found: running a short headless match instead."
exec "$exe" --headless --autoplay --frames 3600 --seed 1
