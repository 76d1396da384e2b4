#!/usr/bin/env bash
# Builds the web build's C libraries with Emscripten from Debian's own source
# packages: SDL2, SDL2_image (built-in stb PNG decoder), SDL2_mixer (built-in
# MP3 decoder) and TinyXML. Output: OUT/lib/*.a and OUT/include. Cached: a
# second run with the same sources does nothing.
#
# SDL's own configure runs hundreds of serial link checks under emcc; its
# shipped Emscripten configuration header makes that unnecessary, so the
# sources are compiled directly.
set -euo pipefail
OUT=${1:?usage: build-deps.sh OUT_DIR}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SRC="$OUT/src"
STAMP="$OUT/lib/.built-v2"
[ -f "$STAMP" ] && exit 0

export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc 2>/dev/null || echo 2)

mkdir -p "$SRC" "$OUT/lib" "$OUT/include/SDL2" "$OUT/obj"
cd "$SRC"
if [ ! -d SDL2 ] || [ ! -d SDL2_image ] || [ ! -d SDL2_mixer ] || [ ! -d tinyxml ]; then
  rm -rf ./*
  # Unpacked with Debian's patches applied, as Debian builds them.
  apt-get source -qq libsdl2 libsdl2-image libsdl2-mixer tinyxml 2>&1 | grep -v '^W:\|^dpkg-source: info' || true
  mv libsdl2-2.* SDL2
  mv libsdl2-image-2.* SDL2_image
  mv libsdl2-mixer-2.* SDL2_mixer
  mv tinyxml-2.* tinyxml
fi

# compile DIR_OF_OBJS CFLAGS... -- FILES...
compile() {
  local lib=$1; shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local objdir="$OUT/obj/$lib"
  mkdir -p "$objdir"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f=$1; shift; o="$0/$(echo "$f" | tr / _).o"; emcc -O2 -w "$@" -c "$f" -o "$o" || { echo "web deps: cannot compile $f" >&2; exit 255; }' \
    "$objdir" {} "${flags[@]}" >/dev/null
  rm -f "$OUT/lib/lib$lib.a"
  emar rcs "$OUT/lib/lib$lib.a" "$objdir"/*.o
}

# SDL2
sdl_dirs=(src src/atomic src/audio src/audio/emscripten src/audio/disk src/audio/dummy src/cpuinfo
  src/dynapi src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick
  src/joystick/emscripten src/joystick/virtual src/libm src/loadso/dlopen src/locale
  src/locale/emscripten src/misc src/misc/emscripten src/power src/power/emscripten src/render
  src/render/opengles2 src/render/software src/sensor src/sensor/dummy src/stdlib src/thread
  src/thread/generic src/timer src/timer/unix src/video src/video/emscripten src/video/yuv2rgb)
sdl_files=()
for d in "${sdl_dirs[@]}"; do for f in SDL2/$d/*.c; do sdl_files+=("$SRC/$f"); done; done
compile SDL2 -I"$SRC/SDL2/include" -- "${sdl_files[@]}"
cp "$SRC"/SDL2/include/*.h "$OUT/include/SDL2/"

# SDL2_image: PNG only, through its built-in stb decoder
# (each other format's file compiles to a stub that refuses its format)
img_files=()
for f in "$SRC"/SDL2_image/IMG*.c; do
  case "$f" in *IMG_WIC.c) ;; *) img_files+=("$f") ;; esac
done
compile SDL2_image -I"$OUT/include/SDL2" -DLOAD_PNG -DUSE_STBIMAGE -- "${img_files[@]}"
cp "$SRC/SDL2_image/SDL_image.h" "$OUT/include/SDL2/" 2>/dev/null || cp "$SRC"/SDL2_image/include/SDL_image.h "$OUT/include/SDL2/"

# SDL2_mixer: MP3 through its built-in decoder, nothing else
mix_files=()
for f in "$SRC"/SDL2_mixer/src/*.c "$SRC"/SDL2_mixer/src/codecs/music_drmp3.c "$SRC"/SDL2_mixer/src/codecs/mp3utils.c \
         "$SRC"/SDL2_mixer/src/codecs/music_wav.c "$SRC"/SDL2_mixer/src/codecs/load_aiff.c "$SRC"/SDL2_mixer/src/codecs/load_voc.c; do
  [ -f "$f" ] && mix_files+=("$f")
done
compile SDL2_mixer -I"$OUT/include/SDL2" -I"$SRC/SDL2_mixer/include" -I"$SRC/SDL2_mixer/src" \
  -I"$SRC/SDL2_mixer/src/codecs" -DMUSIC_MP3_DRMP3 -DMUSIC_WAV -- "${mix_files[@]}"
cp "$SRC"/SDL2_mixer/include/SDL_mixer.h "$OUT/include/SDL2/"

# TinyXML (v1) with its STL interface, as Debian builds it
compile tinyxml -DTIXML_USE_STL -- "$SRC"/tinyxml/tinyxml.cpp "$SRC"/tinyxml/tinyxmlparser.cpp \
  "$SRC"/tinyxml/tinyxmlerror.cpp "$SRC"/tinyxml/tinystr.cpp
cp "$SRC"/tinyxml/tinyxml.h "$SRC"/tinyxml/tinystr.h "$OUT/include/"

touch "$STAMP"
echo "web deps: $(ls "$OUT"/lib/*.a | wc -l) libraries in $OUT/lib"
