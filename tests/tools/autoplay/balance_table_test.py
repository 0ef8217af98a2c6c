#!/usr/bin/env python3
"""The balance table on runs that stop short: a seed that gives a level up is named, the targets
that read that level are missed, and the table exits 1 instead of failing on the missing levels.

    balance_table_test.py SIM BALANCE_TABLE
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SIM, TABLE = sys.argv[1], sys.argv[2]
EASY = {"packs": [{"units": [0], "count": 1}]}
# Six bosses of the top tier against a crowd of level 1 or 2: no player wins it in five attempts.
HOPELESS = {"packs": [{"units": [7], "count": 6}]}


def table(levels, played):
    with tempfile.TemporaryDirectory() as tmp:
        scene = os.path.join(tmp, "scene.json")
        with open(scene, "w") as f:
            json.dump({"GameManager": {"levels": levels}}, f)
        return subprocess.run([sys.executable, TABLE, "--sim", SIM, "--scene", scene, "--seeds", "1",
                               "--levels", str(played), "--jobs", "5"],
                              capture_output=True, text=True, cwd=tmp)


class ShortRuns(unittest.TestCase):
    CASES = [
        # (what, the scene's levels, levels played, lines the table must print)
        ("the first level given up", [HOPELESS] + [EASY] * 4, 3,
         ["skilled seed 1: gave up level 1 after 5 attempts", "MISSED  skilled wins every level",
          "MISSED  skilled median seconds per level within 20-90"]),
        ("a later level given up", [EASY, HOPELESS] + [EASY] * 3, 3,
         ["skilled seed 1: gave up level 2 after 5 attempts", "MISSED  skilled wins every level",
          "MISSED  no skilled median more than 1.5 times the one before",
          "MISSED  skilled slowest seed of a level at most 200 s"]),
        ("given up before levels 10 and 19 of a long run", [EASY, HOPELESS] + [EASY] * 3, 20,
         ["skilled seed 1: gave up level 2 after 5 attempts",
          "MISSED  skilled cash at the end of level 10 below the steps left plus ten merges",
          "MISSED  skilled has a step of both tracks left at the start of level 20"]),
    ]

    def test_a_short_run_is_reported_and_misses_its_targets(self):
        for what, levels, played, lines in self.CASES:
            with self.subTest(what):
                out = table(levels, played)
                self.assertNotIn("Traceback", out.stderr)
                self.assertEqual(out.returncode, 1, out.stderr)
                for line in lines:
                    self.assertIn(line, out.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
