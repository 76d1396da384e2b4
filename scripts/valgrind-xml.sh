#!/bin/sh
# Runs the readers that reach TinyXML under valgrind, over every XML file and
# property list the package ships and the test fixtures hold, plus the
# cut-off UTF-8 document. TinyXML is Debian's uninstrumented library, so the
# sanitizers cannot see its reads; valgrind can.
set -eu
cd "$(dirname "$0")/.."
out=build/valgrind
mkdir -p "$out"
g++ -std=c++20 -g -O1 -Isrc tools/valgrind/xml_readers.cpp src/platform/XmlText.cpp \
    src/platform/PlistParser.cpp src/platform/Geometry.cpp src/platform/FileUtils.cpp src/platform/Log.cpp -ltinyxml -o "$out/xml_readers"
shipped=$(find assets -name '*.xml' -o -name '*.plist' | sort)
fixtures=$(find tests/fixtures -name '*.xml' -o -name '*.plist' | sort)
# shellcheck disable=SC2086
valgrind -q --error-exitcode=9 "$out/xml_readers" $shipped -- $fixtures
# The level reader (with a level's first moves) and the profile's load and
# save, built without sanitizers in the fuzz build folder: the test fixtures,
# a few shipped levels and the installed profile.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DPT_FUZZ=ON -DPT_BUILD_TESTS=OFF \
  -DPT_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target valgrind_level valgrind_profile -j"${JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null
valgrind -q --error-exitcode=9 build/fuzz/valgrind_level tests/fixtures/levels assets/xml/EraseGame1.xml \
  assets/xml/EraseGame7.xml assets/xml/EraseGame150.xml
valgrind -q --error-exitcode=9 build/fuzz/valgrind_profile assets/PermanentData.xml
