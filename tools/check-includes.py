#!/usr/bin/env python3
"""Checks the include rule between the folders of src/: a folder includes
only its own headers and those of the folders below it, low to high

    platform < profile < board < resolve < rules < screens < bridge < app

Sub-folders count as their parent (platform/sdl is platform). Prints one line
per include that breaks the rule and is not in the allow-list, and one per
allow-list entry that no longer occurs, so the list can only shrink.
Exit status 1 when either is found.

    check-includes.py SRC_DIR ALLOW_LIST
"""
import pathlib
import re
import sys

from layer_rules import LAYERS, read_allowed, report

RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def breaches(src):
    """Yields (file, line number, header) for each include from a higher folder."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        folder = rel.split("/", 1)[0]
        if folder not in RANK:
            continue
        for no, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(1)
            target = header.split("/", 1)[0]
            if target in RANK and RANK[target] > RANK[folder]:
                yield rel, no, header


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    src, allow_path = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    allowed, problems = read_allowed(allow_path, lambda text: text.split(None, 2), "file header reason")
    seen = set()
    for rel, no, header in breaches(src):
        key = (rel, header)
        seen.add(key)
        if key not in allowed:
            folder, target = rel.split("/", 1)[0], header.split("/", 1)[0]
            problems.append(f"src/{rel}:{no}: {folder} must not include {header} ({target} is above {folder})")
    return report(problems, allowed, seen, allow_path, lambda rel, header: f"{rel} no longer includes {header}", "include")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
