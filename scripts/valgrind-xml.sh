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
    src/platform/PlistParser.cpp src/platform/Geometry.cpp -ltinyxml -o "$out/xml_readers"
shipped=$(find assets -name '*.xml' -o -name '*.plist' | sort)
fixtures=$(find tests/fixtures -name '*.xml' -o -name '*.plist' | sort)
# shellcheck disable=SC2086
valgrind -q --error-exitcode=9 "$out/xml_readers" $shipped -- $fixtures
