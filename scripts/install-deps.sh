#!/usr/bin/env bash
# Installs the Debian packages the game builds against, only when some are missing.
set -euo pipefail
pkgs=(g++ cmake make pkg-config libbox2d-dev libsdl2-dev libsdl2-ttf-dev zlib1g-dev
      libsdl2-image-dev nlohmann-json3-dev xvfb xauth fonts-dejavu-core
      libgtest-dev libgmock-dev libbenchmark-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
