#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# A quick no-op when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format git
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
