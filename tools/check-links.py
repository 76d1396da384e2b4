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

FOLDERS = ["platform", "profile", "board", "resolve", "rules", "screens", "bridge"]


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


def read_allowed(path):
    """(folder, symbol) -> line number; each entry is `folder | symbol | reason`."""
    allowed, errors = {}, []
    for no, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        parts = [p.strip() for p in text.split("|")]
        if len(parts) != 3 or not all(parts):
            errors.append(f"{path}:{no}: an entry is `folder | symbol | reason`: {text}")
            continue
        key = (parts[0], parts[1])
        if key in allowed:
            errors.append(f"{path}:{no}: {parts[0]} -> {parts[1]} is listed twice")
        allowed[key] = no
    return allowed, errors


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    nm, lib_dir, allow_path = argv[1], pathlib.Path(argv[2]), pathlib.Path(argv[3])
    allowed, problems = read_allowed(allow_path)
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
    for key, no in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key not in seen:
            problems.append(f"{allow_path}:{no}: {key[0]} no longer uses {key[1]}; delete the entry")
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} link rule problem(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
