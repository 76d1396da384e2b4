#!/usr/bin/env python3
"""Checks the link rule between the game's folder libraries: a folder's
library takes symbols only from its own folder and the folders below it,

    platform < profile < board < resolve < rules < screens < bridge

Reads the archives libpt_FOLDER.a in LIB_DIR with nm. Prints one line per
symbol a library leaves undefined that only a library above it defines and
the allow-list does not name, and one per allow-list entry that no longer
occurs, so the list can only shrink. Exit status 1 when either is found.

    check-links.py NM LIB_DIR ALLOW_LIST
"""
import pathlib
import subprocess
import sys

from layer_rules import LAYERS, read_allowed, report

# app is a program, not a library the others could link.
FOLDERS = [f for f in LAYERS if f != "app"]


def symbols(nm, archive):
    """(defined, undefined) mangled names of an archive."""
    out = subprocess.run([nm, "-P", archive], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        fields = line.split()
        # "name type [value [size]]"; the archive's member headers have no type.
        if len(fields) < 2 or line.endswith(":"):
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            undefined.add(name)
        elif kind not in ("w", "v"):
            defined.add(name)
    return defined, undefined - defined


def demangled(names):
    """mangled -> readable, through c++filt."""
    names = sorted(names)
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return dict(zip(names, out.splitlines()))


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    nm, lib_dir, allow_path = argv[1], pathlib.Path(argv[2]), pathlib.Path(argv[3])
    allowed, problems = read_allowed(allow_path, lambda text: [p.strip() for p in text.split("|")],
                                     "folder | symbol | reason")
    tables = {}
    for folder in FOLDERS:
        archive = lib_dir / f"libpt_{folder}.a"
        if not archive.is_file():
            problems.append(f"{archive}: missing; build the game's libraries first")
            continue
        tables[folder] = symbols(nm, str(archive))
    seen = set()
    for rank, folder in enumerate(FOLDERS):
        if folder not in tables:
            continue
        below = set().union(*(tables[f][0] for f in FOLDERS[:rank] if f in tables))
        upward = {}
        for mangled in tables[folder][1] - below:
            above = [f for f in FOLDERS[rank + 1:] if f in tables and mangled in tables[f][0]]
            if above:  # else the system's, or nobody's (the final link reports that)
                upward[mangled] = above
        names = demangled(upward)
        for mangled, above in sorted(upward.items(), key=lambda kv: names[kv[0]]):
            symbol = names[mangled]
            key = (folder, symbol)
            seen.add(key)
            if key not in allowed:
                problems.append(f"libpt_{folder}.a: {folder} must not use {symbol} (defined in {above[0]}, above {folder})")
    return report(problems, allowed, seen, allow_path, lambda folder, symbol: f"{folder} no longer uses {symbol}", "link")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
