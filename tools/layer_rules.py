"""What check-includes.py and check-links.py share: the order of the folders
of src/, low to high, and the allow-list that can only shrink."""

LAYERS = ["platform", "profile", "board", "resolve", "rules", "screens", "bridge", "app"]


def read_allowed(path, split, form):
    """(first, second) -> line number. `split` cuts a line into its three
    fields; `form` is the entry's shape, named in the error."""
    allowed, errors = {}, []
    for no, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        parts = split(text)
        if len(parts) != 3 or not all(parts):
            errors.append(f"{path}:{no}: an entry is `{form}`: {text}")
            continue
        key = (parts[0], parts[1])
        if key in allowed:
            errors.append(f"{path}:{no}: {parts[0]} -> {parts[1]} is listed twice")
        allowed[key] = no
    return allowed, errors


def report(problems, allowed, seen, allow_path, gone, kind):
    """Adds the entries that no longer occur, prints every problem and gives
    the exit status. `gone` words an entry's line: gone(first, second)."""
    for key, no in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key not in seen:
            problems.append(f"{allow_path}:{no}: {gone(*key)}; delete the entry")
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} {kind} rule problem(s)")
        return 1
    return 0
