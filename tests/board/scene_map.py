#!/usr/bin/env python3
"""GameScene.h says which folder, and often which files, implement each of
its members. Fails, naming the member, when a member function is defined
elsewhere than its heading says or in a folder the map at the top does not
name, where the map names a file that does not exist, where the top map and
the section headings disagree on the folders, or where a folder's own-state
struct is not declared in that folder's header or not held in its section,
so the map cannot go stale unnoticed.

    scene_map.py SRC_DIR      # SRC_DIR holds board/GameScene.h
"""
import fnmatch
import pathlib
import re
import sys

SECTION = re.compile(r"^\s*// ===== (\w+)/:")
SHARED = re.compile(r"^\s*// ===== shared")
FILES = re.compile(r"\b([A-Z][\w*]*\.cpp)\b")
COMMENT = re.compile(r"^\s*//")
# The top map: `//   board/    what it implements`.
TOP_FOLDER = re.compile(r"^//\s+(\w+)/\s{2,}\S")
# The own-state headers the top map lists: `board/SessionState.h`.
OWN_STATE = re.compile(r"\b(\w+)/(\w+)\.h\b")
# A member function declared but not defined in the class: `... name(...);`
# possibly over several lines; inline bodies ({ ... }) are not mapped.
DECL = re.compile(r"(?:^|[\s*&~])(~?\w+)\s*\($")


def declarations(header_lines):
    """Yields (line number, name, folder, file patterns) for each member
    function declared without a body."""
    folder, patterns = None, []
    pending = None  # (line, name, folder, patterns, text so far)
    in_comment = False
    for no, line in enumerate(header_lines, 1):
        if m := SECTION.match(line):
            folder, patterns = m.group(1), []
            continue
        if SHARED.match(line):
            folder, patterns = None, []
            continue
        if COMMENT.match(line):
            named = FILES.findall(line)
            if named:
                # A comment naming files starts a group; its next lines add to it.
                patterns = patterns + named if in_comment else named
            in_comment = True
            continue
        in_comment = False
        if folder is None:
            continue
        text = line.split("//")[0]
        if pending:
            pending[4] += text
            if ";" in text or "{" in text:
                if "{" not in pending[4]:
                    yield pending[:4]
                pending = None
            continue
        head = text.split("(")[0] if "(" in text else None
        if head is None or "operator" in text or text.strip().startswith(("using", "static constexpr")):
            continue
        m = DECL.search(head + "(")
        if not m or m.group(1) in ("if", "return"):
            continue
        entry = [no, m.group(1), folder, list(patterns), text]
        if ";" in text or "{" in text:
            if "{" not in text and "=" not in text.split(")")[-1]:
                yield entry[:4]
        else:
            pending = entry


def definitions(src):
    found = {}
    pattern = re.compile(r"^[\w:<>*&, ]*\bGameScene::(~?\w+)\s*\(", re.M)
    for path in sorted(src.rglob("*.cpp")):
        for name in pattern.findall(path.read_text(encoding="utf-8")):
            found.setdefault(name, set()).add(path.relative_to(src))
    return found


def top_map(header_lines):
    """The folders and the own-state headers the comment before the class
    lists."""
    folders, own = [], []
    for line in header_lines:
        if not COMMENT.match(line):
            break
        if m := TOP_FOLDER.match(line):
            folders.append(m.group(1))
        elif "own state" not in line:
            own += [(f, s) for f, s in OWN_STATE.findall(line) if "scene_map" not in line]
    return folders, own


def section_of_each_line(header_lines):
    folder = None
    for line in header_lines:
        if m := SECTION.match(line):
            folder = m.group(1)
        elif SHARED.match(line):
            folder = None
        yield folder


def map_faults(src, header, defined):
    faults = []
    folders, own = top_map(header)
    sections = list(section_of_each_line(header))
    headed = {f for f in sections if f}
    for f in sorted(headed - set(folders)):
        faults.append(f"GameScene.h: a section is headed {f}/, the map at the top does not name it")
    for f in folders:
        if f not in headed:
            faults.append(f"GameScene.h: the map at the top names {f}/, no section is headed with it")
    # One line per unmapped folder; a headed folder missing from the top map
    # has its line above.
    stray = {}
    for name, paths in sorted(defined.items()):
        for path in sorted(paths):
            if path.parts[0] not in folders and path.parts[0] not in headed:
                stray.setdefault(path.parts[0], []).append(f"{name} in {path}")
    for folder, where in sorted(stray.items()):
        faults.append(f"GameScene members are defined in {folder}/, which the map does not name: {', '.join(where)}")
    if not own:
        faults.append("GameScene.h: the map at the top lists no own-state header")
    for folder, struct in own:
        path = src / folder / f"{struct}.h"
        if not path.exists():
            faults.append(f"GameScene.h: the map lists {folder}/{struct}.h, which does not exist")
        elif not re.search(rf"^struct {struct} \{{", path.read_text(encoding="utf-8"), re.M):
            faults.append(f"{folder}/{struct}.h does not define struct {struct}")
        # A data member: names the struct, ends in `;`, and has no call
        # once its braced initializer is dropped.
        held = [no for no, line in enumerate(header, 1)
                if not COMMENT.match(line) and re.search(rf"\b{struct}\b", line)
                and "(" not in re.sub(r"\{.*\}", "", line) and line.rstrip().endswith(";")
                and not line.strip().startswith("struct")]
        if len(held) != 1:
            faults.append(f"GameScene.h: {struct} is held by {len(held)} members, not one")
        elif sections[held[0] - 1] != folder:
            faults.append(f"GameScene.h:{held[0]}: {struct} is held outside the {folder}/ section")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    header = (src / "board" / "GameScene.h").read_text(encoding="utf-8").splitlines()
    defined = definitions(src)
    faults = map_faults(src, header, defined)
    checked = 0
    for no, name, folder, patterns in declarations(header):
        where = defined.get(name)
        if not where:
            continue  # declared for a later screen, or defined inline elsewhere
        checked += 1
        for path in where:
            in_folder = path.parts[0] == folder
            in_files = not patterns or any(fnmatch.fnmatch(path.name, p) for p in patterns)
            if not (in_folder and in_files):
                named = ", ".join(patterns) if patterns else "any file"
                faults.append(f"GameScene.h:{no}: {name} is defined in {path}, the map says {folder}/ ({named})")
    for no, line in enumerate(header, 1):
        if COMMENT.match(line):
            for p in FILES.findall(line):
                if not any(fnmatch.fnmatch(f.name, p) for f in src.rglob("*.cpp")):
                    faults.append(f"GameScene.h:{no}: the map names {p}, which no file matches")
    for f in faults:
        print(f)
    if checked == 0:
        print("scene_map: no mapped member found; the header's layout has changed")
        return 1
    print(f"scene_map: {checked} members checked, {len(faults)} out of place")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
