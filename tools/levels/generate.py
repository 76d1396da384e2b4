#!/usr/bin/env python3
"""Writes assets/xml/EraseGameN.xml for every level of tools/levels/plan.txt.

    tools/levels/generate.py            # (re)write the level files
    tools/levels/generate.py --check    # exit 1 when a committed file differs

One plan line per level (see the head of plan.txt for the words). The
generator only turns the plan into files; `plumtwist-sim validate` judges
the result (portals, goals, overlaps) and the bot measures it.
Python standard library only.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PLAN = os.path.join(HERE, "plan.txt")
OUT = os.path.join(ROOT, "assets", "xml")

GOALS = {
    "score": "targetScore",
    "fruit": "CleanFruit",
    "ice": "CleanIce",
    "juice": "JuiceBox",
    "sprint": "CleanSprint",
    "blow": "CleanBlow",
    "universal": "CleanUniversial",
    "sprint+sprint": "CleanBothSprintAndSprint",
    "blow+blow": "CleanBothBlowAndBlow",
    "universal+universal": "CleanBothUniversialAndUniversial",
    "sprint+blow": "CleanBothSprintAndBlow",
    "sprint+universal": "CleanBothSprintAndUniversial",
    "blow+universal": "CleanBothBlowAndUniversial",
}

CELL_KEYS = ["box3", "box2", "box1", "fixed", "net", "ice2", "ice1", "hole2", "hole1", "countdown"]


class PlanError(Exception):
    pass


def rng(text):
    """"2-5" -> [2..5]; "3" -> [3]."""
    if "-" in text:
        a, b = text.split("-")
        return list(range(int(a), int(b) + 1))
    return [int(text)]


def pattern(text, rows, cols):
    """A cell pattern: parts joined by '+'. Cells outside the board are an error."""
    cells = []
    for part in text.split("+"):
        kind, _, arg = part.partition(":")
        if kind.startswith("("):
            for entry in part.strip("()").split(")("):
                r, c = entry.split(",")
                cells.append((int(r), int(c)))
        elif kind == "row":  # row:R or row:R:c0-c1
            r, _, span = arg.partition(":")
            cs = rng(span) if span else range(cols)
            cells += [(int(r), c) for c in cs]
        elif kind == "col":  # col:C or col:C:r0-r1
            c, _, span = arg.partition(":")
            rs = rng(span) if span else range(rows)
            cells += [(r, int(c)) for r in rs]
        elif kind in ("rect", "ring", "check", "checkodd"):  # rect:r0-r1,c0-c1
            rs, cs = arg.split(",")
            rs, cs = rng(rs), rng(cs)
            for r in rs:
                for c in cs:
                    edge = r in (rs[0], rs[-1]) or c in (cs[0], cs[-1])
                    if kind == "rect" or (kind == "ring" and edge) or \
                            (kind == "check" and (r + c) % 2 == 0) or (kind == "checkodd" and (r + c) % 2 == 1):
                        cells.append((r, c))
        elif kind == "corners":  # corners:k  triangles of k cells a side, all four corners
            k = int(arg or 1)
            for r in range(rows):
                for c in range(cols):
                    if min(r, rows - 1 - r) + min(c, cols - 1 - c) < k:
                        cells.append((r, c))
        elif kind == "topcorners" or kind == "bottomcorners":
            k = int(arg or 1)
            for r in range(rows):
                for c in range(cols):
                    rr = r if kind == "topcorners" else rows - 1 - r
                    if rr + min(c, cols - 1 - c) < k:
                        cells.append((r, c))
        elif kind == "diag":
            cells += [(i, i) for i in range(min(rows, cols))]
        elif kind == "anti":
            cells += [(i, cols - 1 - i) for i in range(min(rows, cols))]
        else:
            raise PlanError("unknown cell pattern %r" % part)
    for r, c in cells:
        if not (0 <= r < rows and 0 <= c < cols):
            raise PlanError("cell (%d,%d) of %r is off the %dx%d board" % (r, c, text, rows, cols))
    out = []
    for rc in cells:
        if rc not in out:
            out.append(rc)
    return out


def digits(text):
    return [int(x) for x in text.split(",")] if text else []


class Level:
    def __init__(self, number, words):
        self.number = number
        self.rows = self.cols = 0
        self.continal = "0"
        self.limit = 0
        self.goal = None
        self.cells = {k: [] for k in CELL_KEYS}
        self.missrow, self.misscol, self.closed, self.noexit = [], [], [], []
        self.portal = None
        raw = {}
        for w in words:
            key, eq, value = w.partition("=")
            if not eq:
                raise PlanError("word %r is not key=value" % w)
            if key in raw:
                raise PlanError("%s given twice" % key)
            raw[key] = value
        if "size" not in raw:
            raise PlanError("no size")
        r, c = raw.pop("size").split("x")
        self.rows, self.cols = int(r), int(c)
        if "moves" in raw:
            self.limit = int(raw.pop("moves"))
        elif "time" in raw:
            self.continal, self.limit = "1", int(raw.pop("time"))
        else:
            raise PlanError("neither moves= nor time=")
        if "goal" not in raw:
            raise PlanError("no goal")
        self.goal = raw.pop("goal")
        self.missrow = digits(raw.pop("missrow", ""))
        self.misscol = digits(raw.pop("misscol", ""))
        self.closed = digits(raw.pop("closed", ""))
        self.noexit = digits(raw.pop("noexit", ""))
        self.portal = raw.pop("portal", None)
        self.aim = raw.pop("aim", None)  # planned bot win rate, read by the sweep
        shape = raw.pop("shape", None)
        for k in CELL_KEYS:
            if k in raw:
                self.cells[k] = self.playable(pattern(raw.pop(k), self.rows, self.cols))
        if shape:
            self.cells["fixed"] = self.cells["fixed"] + [
                rc for rc in pattern(shape, self.rows, self.cols)
                if rc not in self.cells["fixed"] and self.in_play(rc)]
        if raw:
            raise PlanError("unknown words: " + ", ".join(sorted(raw)))
        # Objects never stand on fixed cells: a shape wins over a pattern.
        fixed = set(self.cells["fixed"])
        for k in CELL_KEYS:
            if k != "fixed":
                self.cells[k] = [rc for rc in self.cells[k] if rc not in fixed]

    def in_play(self, rc):
        return rc[0] not in self.missrow and rc[1] not in self.misscol

    def playable(self, cells):
        return [rc for rc in cells if self.in_play(rc)]

    def is_playable(self, r, c):
        return self.in_play((r, c)) and (r, c) not in self.cells["fixed"]

    def portals(self):
        if not self.portal:
            return []
        if self.portal.startswith("("):
            out = []
            for entry in self.portal.strip("()").split(")("):
                out.append(tuple(int(x) for x in entry.split(",")))
            return out
        # gap / mirror: across every missing row, from the cell above it to
        # the cell below it (mirror: into the mirrored column).
        out = []
        for gap in self.missrow:
            for c in range(self.cols):
                c2 = self.cols - 1 - c if self.portal == "mirror" else c
                if self.portal not in ("gap", "mirror"):
                    raise PlanError("portal=%s: expected gap, mirror or a list" % self.portal)
                if self.is_playable(gap - 1, c) and self.is_playable(gap + 1, c2):
                    out.append((gap - 1, c, gap + 1, c2))
        return out

    def spawns(self):
        """Closed columns, and the first playable row of columns whose top is not."""
        out = []
        for c in range(self.cols):
            if c in self.misscol:
                continue
            if c in self.closed:
                out.append("(x,%d)" % c)
                continue
            top = next((r for r in range(self.rows) if self.is_playable(r, c)), None)
            if top:
                out.append("(%d,%d)" % (top, c))
        return out

    def goal_xml(self):
        kind, _, arg = self.goal.partition(":")
        if kind not in GOALS:
            raise PlanError("unknown goal %r" % kind)
        name = GOALS[kind]
        if kind == "fruit":
            attrs = []
            for part in arg.split(","):
                colour, n = part.split("x")
                attrs.append('fruit%d="%d"' % (int(colour), int(n)))
            return name, "<CleanFruit %s />" % " ".join(attrs)
        if kind == "juice":
            a, b = (arg.split(",") + [""])[:2]
            attrs = ['JuiceBox1="%d"' % int(a)] if a and int(a) else []
            attrs += ['JuiceBox2="%d"' % int(b)] if b and int(b) else []
            return name, "<JuiceBox %s />" % " ".join(attrs)
        if kind == "ice":
            return name, "<CleanIce>true</CleanIce>"
        return name, "<%s>%d</%s>" % (name, int(arg), name)

    def xml(self):
        def cl(key):
            cells = self.cells[key]
            return "".join("(%d,%d)" % rc for rc in cells) if cells else "0"

        def on(*keys):
            return "true" if any(self.cells[k] for k in keys) else "false"

        name, goal = self.goal_xml()
        cd = self.cells["countdown"]
        lines = [
            '<?xml version="1.0" encoding="UTF-8" ?>',
            "<EraseGame>",
            '    <LEVEL1 maxRow="%d" maxCol="%d" continal="%s" totalContinal="%s">'
            % (self.rows, self.cols, self.continal, name),
            "        <movesORtimes>%d</movesORtimes>" % self.limit,
            "        " + goal,
            '        <CountdownFruit haved="%s"><CountdownFruit1>%s</CountdownFruit1></CountdownFruit>'
            % ("true" if cd else "false", cl("countdown")),
        ]
        spawns = self.spawns()
        if spawns:
            lines.append("        <startRowCol>%s</startRowCol>" % "".join(spawns))
        if self.noexit:
            lines.append("        <perJuickCol>%s</perJuickCol>" % "".join("(x,%d)" % c for c in self.noexit))
        doors = self.portals()
        lines.append("        <door>%s</door>" % ("".join("(%d,%d,%d,%d)" % d for d in doors) if doors else "0"))
        lines += [
            '        <barrierNode haved="%s">' % on("box3", "box2", "box1", "fixed"),
            "            <barrierNode_3>%s</barrierNode_3>" % cl("box3"),
            "            <barrierNode_2>%s</barrierNode_2>" % cl("box2"),
            "            <barrierNode_1>%s</barrierNode_1>" % cl("box1"),
            "            <barrierNode_fixed>%s</barrierNode_fixed>" % cl("fixed"),
            "        </barrierNode>",
            '        <barrierNodeNet haved="%s"><barrierNodeNet1>%s</barrierNodeNet1></barrierNodeNet>'
            % (on("net"), cl("net")),
            '        <missRow haved="%s"><missRow1>%s</missRow1></missRow>'
            % ("true" if self.missrow else "false", ",".join(map(str, self.missrow)) or "0"),
            '        <missCol haved="%s"><missCol1>%s</missCol1></missCol>'
            % ("true" if self.misscol else "false", ",".join(map(str, self.misscol)) or "0"),
            '        <iceNode haved="%s">' % on("ice2", "ice1"),
            "            <iceNode_2>%s</iceNode_2>" % cl("ice2"),
            "            <iceNode_1>%s</iceNode_1>" % cl("ice1"),
            "        </iceNode>",
            '        <iceWithoutOthers haved="%s">' % on("hole2", "hole1"),
            "            <iceWithoutOthers2>%s</iceWithoutOthers2>" % cl("hole2"),
            "            <iceWithoutOthers1>%s</iceWithoutOthers1>" % cl("hole1"),
            "        </iceWithoutOthers>",
            "    </LEVEL1>",
            "</EraseGame>",
        ]
        return "\n".join(lines) + "\n"


def read_plan(path):
    levels = []
    with open(path) as f:
        for lineno, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            try:
                number = int(line[0])
                if levels and number != levels[-1].number + 1:
                    raise PlanError("levels must follow each other (after %d)" % levels[-1].number)
                levels.append(Level(number, line[1:]))
            except (PlanError, ValueError) as e:
                raise SystemExit("%s:%d: %s" % (path, lineno, e))
    return levels


def main():
    args = sys.argv[1:]
    check = "--check" in args
    out_dir = args[args.index("--out") + 1] if "--out" in args else OUT
    # --scale K multiplies every limit: the calibration plays with room to spare.
    scale = float(args[args.index("--scale") + 1]) if "--scale" in args else 1.0
    levels = read_plan(PLAN)
    for lv in levels:
        lv.limit = int(round(lv.limit * scale))
    stale = []
    for lv in levels:
        path = os.path.join(out_dir, "EraseGame%d.xml" % lv.number)
        text = lv.xml()
        if check:
            old = open(path).read() if os.path.exists(path) else None
            if old != text:
                stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    if check:
        for p in stale:
            print("stale: %s (run tools/levels/generate.py)" % os.path.relpath(p, ROOT))
        sys.exit(1 if stale else 0)
    print("wrote %d levels (%d..%d)" % (len(levels), levels[0].number, levels[-1].number))


if __name__ == "__main__":
    main()
