#!/usr/bin/env python3
"""Tests of curve.py's promises on small made-up sweeps."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import curve  # noqa: E402


def sweep(n=30):
    """A curve that keeps every promise: 1.00 falling to 0.71, three stars everywhere."""
    return {k: (1.0 - 0.01 * (k - 1), 1, 50000) for k in range(1, n + 1)}


def with_rates(rows, **rates):
    for k, v in rates.items():
        n = int(k[1:])
        rows[n] = (v,) + rows[n][1:]
    return rows


class CheckTest(unittest.TestCase):
    def problems(self, rows):
        return curve.check(rows)[1]

    def test_promises(self):
        # (what, sweep, the problems expected as parts of their texts)
        three_in = lambda k: {n: (r, 1 if n <= k else 0, s) for n, (r, _, s) in sweep().items()}
        cases = [
            ("a good curve", sweep(), []),
            ("the first ten need 80%", with_rates(sweep(), l5=0.79), ["level 5: won 79%"]),
            ("every level needs 10%", with_rates(sweep(), l14=0.09), ["level 14: won 9%"]),
            ("a third with three stars is enough", three_in(10), []),
            ("less than a third", three_in(9), ["only 9 of 30 levels"]),
            ("a designer's few neighbours need no three-star share",
             {n: (0.9, 0, 20000) for n in range(46, 49)}, []),
            ("a score the six digits show", {**sweep(), 7: (0.93, 1, 999999)}, []),
            ("a score they do not", {**sweep(), 7: (0.93, 1, 1000000)}, ["level 7: a game scored 1000000"]),
            ("an old sweep without scores", {n: (r, t, None) for n, (r, t, _) in sweep().items()}, []),
            ("a rising curve", {n: (0.8 + 0.005 * n, 1, 0) for n in range(1, 31)},
             ["not harder than the first ten", "does not fall"]),
            ("a hard level with a rest two later", with_rates(sweep(), l20=0.5, l22=0.75), []),
            ("a hard level without one", with_rates(sweep(), l20=0.5, l21=0.69, l22=0.69, l23=0.69),
             ["level 20 (0.50"]),
            ("the last levels need no rest", with_rates(sweep(), l29=0.4, l30=0.4), []),
        ]
        for what, rows, expected in cases:
            with self.subTest(what):
                got = self.problems(rows)
                self.assertEqual(len(got), len(expected), got)
                for part, problem in zip(expected, got):
                    self.assertIn(part, problem)

    def test_scattered_levels_get_only_their_own_promises(self):
        # Rising and without three stars, but these are not neighbours.
        rows = {5: (0.7, 0, 0), 40: (0.9, 0, 0), 90: (1.0, 0, 0), 141: (0.05, 0, 2000000)}
        lines, problems = curve.check(rows)
        self.assertEqual(len(problems), 3, problems)
        self.assertTrue(all(p.startswith(("level 5:", "level 141:")) for p in problems), problems)
        self.assertIn("not a run of neighbours", lines[-1])


class ReadTest(unittest.TestCase):
    def write(self, text):
        f = tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False)
        f.write(text)
        f.close()
        self.addCleanup(os.unlink, f.name)
        return f.name

    def test_reads_the_columns_it_needs(self):
        new = self.write("level,win_rate,stars3,max_score\n2,0.500,3,41000\n1,1.000,0,\n")
        self.assertEqual(curve.read(new), {1: (1.0, 0, None), 2: (0.5, 3, 41000)})
        old = self.write("level,win_rate,stars3\n1,0.900,2\n")
        self.assertEqual(curve.read(old), {1: (0.9, 2, None)})

    def test_a_bad_file_fails_with_a_line(self):
        for text in ("level,win_rate\n1,0.5\n", "level,win_rate,stars3\n1,half,2\n", "level,win_rate,stars3\n"):
            with self.subTest(text):
                self.assertEqual(self.main(self.write(text)), 1)
        self.assertEqual(self.main("/nonexistent/sweep.csv"), 1)

    def main(self, path):
        sys.argv = ["curve.py", path]
        with contextlib.redirect_stdout(io.StringIO()):
            return curve.main()


if __name__ == "__main__":
    unittest.main()
