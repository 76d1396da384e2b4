#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# A quick no-op when everything is already there.
#   scripts/bootstrap.sh          everything the test command needs
#   scripts/bootstrap.sh --play   only what building and playing the desktop
#                                 game needs (scripts/play.sh): no JDK, no web
set -euo pipefail

# Building the desktop game, the simulator and (configured with them) the
# tests' and benchmarks' libraries.
PLAY_PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
)
PACKAGES=(
  "${PLAY_PACKAGES[@]}"
  clang-format clang-tidy python3
  # the fuzz targets (clang with libFuzzer) and the TinyXML readers under valgrind
  clang libclang-rt-14-dev valgrind
  # the web build and its browser test
  emscripten dpkg-dev chromium python3-websocket
  # jni.h for the Java bridge; javac and the JVM for its test
  openjdk-17-jdk-headless
  # the bridge's Android branch: Android's jni.h and arm64 headers for clang
  android-libnativehelper-dev libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross
)
play=0
case "${1:-}" in
  --play) play=1 ;;
  "") ;;
  *)
    echo "bootstrap: unknown option $1" >&2
    exit 2
    ;;
esac
[ $play = 0 ] || PACKAGES=("${PLAY_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The web build compiles SDL2, SDL2_image, SDL2_mixer and TinyXML from
# Debian's source packages (apt-get source), so apt needs source entries.
# They mirror the machine's own binary entries, signing key included.
need_update=0
if [ $play = 0 ] && ! apt-get source --print-uris -qq tinyxml >/dev/null 2>&1; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/plumtwist-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/plumtwist-src.list >/dev/null
  fi
  need_update=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_update = 0 ] && exit 0
$SUDO apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "bootstrap: installing ${missing[*]}"
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
