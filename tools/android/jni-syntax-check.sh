#!/usr/bin/env bash
# Compiles the Java bridge as it is built for a phone: clang for
# aarch64-linux-android24 (so __ANDROID__ and its branches are in), Android's
# own jni.h (Debian's android-libnativehelper-dev) and the arm64 C and C++
# headers (Debian's cross packages; there is no NDK here). Syntax only: there
# is no bionic to link against. Usage: jni-syntax-check.sh [SOURCE_DIR]
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
jni=/usr/include/android/nativehelper
cross=/usr/aarch64-linux-gnu/include
cxx=$(ls -d "$cross"/c++/* 2>/dev/null | sort -V | tail -1)
for need in "$jni/jni.h" "$cross/stdio.h" "$cxx/string"; do
  if [ ! -e "$need" ]; then
    echo "jni-syntax-check: $need is missing (scripts/bootstrap.sh installs it)" >&2
    exit 1
  fi
done
clang=${CLANGXX:-clang++}
resource=$("$clang" -print-resource-dir)
# -nostdinc: nothing of the host's own x86-64 headers may leak in.
"$clang" --target=aarch64-linux-android24 -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
  -nostdinc -isystem "$resource/include" -isystem "$cxx" -isystem "$cxx/aarch64-linux-gnu" \
  -isystem "$cross" -isystem "$jni" -I"$src/src" "$src/src/bridge/jni/JniBridge.cpp"
echo "jni-syntax-check: the bridge compiles for aarch64-linux-android24"
