#!/usr/bin/env python3
"""Plays every player profile on many seeds in parallel and prints the balance table.

    tools/autoplay/balance_table.py [--sim build/crowdforge-sim] [--seeds 24] [--levels 10] [--jobs 4]
                           [--scene FILE]

Per profile and level: median and slowest game seconds, most attempts, how many seeds lost the
level at the first attempt, median cash at the end, median upgrade steps (crowd, income). For the
skilled player, the economy at the end of each level: the cheaper next step against what the kills
of that level and the one before paid. Then the targets of docs/balance.md, each marked met or
missed. Exit status 1 when one is missed. The skilled and cautious players play --levels levels,
the others at most ten.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PROFILES = ["skilled", "impatient", "idle", "thrifty", "cautious"]
# Players that go on into the level table's wrap; the others have shown what they show by ten.
LONG_PLAYERS = ("skilled", "cautious")
MAX_ATTEMPTS = 5
# The cheaper next step costs at most about what the kills of two levels pay at that stage.
STEP_IN_REACH = 1.25
# Found from this file, so the table runs from any folder.
DEFAULT_SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "scene_file",
                             "default_scene.json")


def run(sim, scene, seed, profile, levels):
    cmd = [sim, "--autoplay", "--seed", str(seed), "--levels", str(levels),
           "--max-attempts", str(MAX_ATTEMPTS), "--player", profile, "--max-wall-seconds", "120", "--max-minutes", "300"]
    if scene:
        cmd += ["--scene", scene]
    out = subprocess.run(cmd, capture_output=True, text=True)
    if out.returncode not in (0, 3, 4, 5):
        sys.exit(f"{' '.join(cmd)} failed ({out.returncode}): {out.stderr.strip()}")
    return json.loads(out.stdout.strip().splitlines()[-1])


def scene_prices(scene):
    # A scene file overrides the default key by key: the prices it leaves out are the default's.
    with open(DEFAULT_SCENE) as f:
        gm = json.load(f)["GameManager"]
    if scene:
        with open(scene) as f:
            gm.update(json.load(f).get("GameManager", {}))
    tracks = [[step["Cost"] for step in gm[name]["upgrades"]] for name in ("maxWarriors", "incomeMult")]
    return tracks, gm.get("mergeCost", 20)


def cost_left(track, level):
    # Steps are bought from step `level` (counted from 1) to the last, which has no price.
    return sum(track[level - 1:-1])


def cheaper_step(x):
    """The cheaper of the two tracks' next steps; 0 once both are bought to the end."""
    prices = [c for c in (x["crowd_cost"], x["income_cost"]) if c >= 0]
    return min(prices) if prices else 0


def two_levels(r, n):
    """What the kills of level n and the one before paid (level 1 counts twice)."""
    levels = r["levels"]
    return levels[n - 1]["earnings"] + levels[max(n - 2, 0)]["earnings"]


def short_of(r, levels):
    """Why a run stopped before its last level, or None when it played them all."""
    played = r["levels"]
    if r["levels_won"] >= levels:
        return None
    if r.get("gave_up") and played:
        last = played[-1]
        return f"gave up level {last['level_number']} after {last['attempts']} attempts"
    at = played[-1]["level_number"] if played else 1
    if r.get("wall_timed_out"):
        return f"stopped at level {at}: out of wall time"
    if r.get("timed_out"):
        return f"stopped at level {at}: out of game time"
    return f"stopped at level {at}"


def seed_ranges(seeds):
    """1, 2, 3, 5 -> "1-3, 5"."""
    runs = []
    for seed in sorted(seeds):
        if runs and seed == runs[-1][1] + 1:
            runs[-1][1] = seed
        else:
            runs.append([seed, seed])
    return ", ".join(str(a) if a == b else f"{a}-{b}" for a, b in runs)


def step_ratio(r, n):
    paid = two_levels(r, n)
    return cheaper_step(r["levels"][n - 1]) / paid if paid > 0 else float("inf")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", default="build/crowdforge-sim")
    ap.add_argument("--scene", default="")
    ap.add_argument("--seeds", type=int, default=24)
    ap.add_argument("--levels", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--players", default=",".join(PROFILES), help="a comma-separated subset")
    args = ap.parse_args()
    players = args.players.split(",")

    jobs = [(seed, p) for p in players for seed in range(1, args.seeds + 1)]

    def levels_of(p):
        return args.levels if p in LONG_PLAYERS else min(args.levels, 10)

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda j: run(args.sim, args.scene, j[0], j[1], levels_of(j[1])), jobs))
    runs = {p: [r for (s, q), r in zip(jobs, results) if q == p] for p in players}

    for p in players:
        walls = [r["wall_seconds"] for r in runs[p]]
        print(f"\n{p}: {sum(r['levels_won'] == levels_of(p) for r in runs[p])} of {args.seeds} seeds "
              f"won all {levels_of(p)} levels; wall per run median {statistics.median(walls):.2f} s, "
              f"slowest {max(walls):.2f} s")
        print("level  median_s  slowest_s  max_att  lost_1st  median_cash  crowd,income  reached")
        for lv in range(1, levels_of(p) + 1):
            rec = [r["levels"][lv - 1] for r in runs[p] if len(r["levels"]) >= lv]
            if not rec:
                break
            won = [x for x in rec if x["won"]]
            secs = [x["game_seconds"] for x in won]
            # A level no seed won has no time to give.
            median_s = f"{statistics.median(secs):8.1f}" if secs else f"{'-':>8}"
            slowest_s = f"{max(secs):9.1f}" if secs else f"{'-':>9}"
            lost1 = sum(1 for x in rec if x["attempts"] > 1 or not x["won"])
            print(f"{lv:5}  {median_s}  {slowest_s}  "
                  f"{max(x['attempts'] for x in rec):7}  {lost1:8}  "
                  f"{statistics.median(x['cash'] for x in rec):11.0f}  "
                  f"{statistics.median(x['crowd_level'] for x in rec):5.0f},"
                  f"{statistics.median(x['income_level'] for x in rec):<6.0f}  "
                  f"{len(won)}/{len(rec)}")
        stopped = {}
        for r in runs[p]:
            why = short_of(r, levels_of(p))
            if why:
                stopped.setdefault(why, []).append(r["seed"])
        for why, seeds in stopped.items():
            print(f"{p} {'seed' if len(seeds) == 1 else 'seeds'} {seed_ranges(seeds)}: {why}")

    if "skilled" in players:
        print("\nskilled economy at the end of each level (medians): the cheaper next step, the kills of "
              "that level and the one before, the step over them (largest over the seeds)")
        print("level  cheaper_step  two_levels  ratio  worst")
        for lv in range(1, args.levels + 1):
            ratios = [step_ratio(r, lv) for r in runs["skilled"] if len(r["levels"]) >= lv]
            if not ratios:
                break
            rec = [r for r in runs["skilled"] if len(r["levels"]) >= lv]
            print(f"{lv:5}  {statistics.median(cheaper_step(r['levels'][lv - 1]) for r in rec):12.0f}  "
                  f"{statistics.median(two_levels(r, lv) for r in rec):10.0f}  "
                  f"{statistics.median(ratios):5.2f}  {max(ratios):5.2f}")

    if players != PROFILES:
        return 0
    tracks, merge = scene_prices(args.scene)
    checks = []

    def level(r, n):
        return r["levels"][n - 1] if len(r["levels"]) >= n else None

    top = min(args.levels, 10)
    sk = runs["skilled"]
    checks.append(("skilled wins every level, the first ten in at most 2 attempts",
                   all(r["levels_won"] == args.levels and all(x["attempts"] <= 2 for x in r["levels"][:top])
                       for r in sk)))
    # A level some seed did not win has no median: each target that reads it is missed.
    med = [statistics.median(level(r, n)["game_seconds"] for r in sk)
           if all(level(r, n) and level(r, n)["won"] for r in sk) else None
           for n in range(1, args.levels + 1)]

    def medians_hold(rule, *ms):
        return all(m is not None for m in ms) and rule(*ms)

    checks.append(("skilled median seconds per level within 20-90",
                   all(medians_hold(lambda m: 20 <= m <= 90, m) for m in med[:top])))
    checks.append(("skilled median rises from level 1 to level 10",
                   medians_hold(lambda a, b: b > a, med[0], med[top - 1])))
    checks.append(("no skilled median more than 1.5 times the one before",
                   all(medians_hold(lambda a, b: b <= 1.5 * a, a, b) for a, b in zip(med, med[1:]))))
    checks.append(("skilled slowest seed of a level at most 200 s",
                   all(level(r, n) and level(r, n)["game_seconds"] <= 200 for r in sk for n in range(1, top + 1))))
    checks.append((f"skilled: the cheaper next step within {STEP_IN_REACH} times two levels' kills, "
                   f"levels 1-{min(args.levels, 30)}",
                   all(step_ratio(r, n) <= STEP_IN_REACH for r in sk for n in range(1, min(args.levels, 30) + 1))))
    if args.levels >= 20:
        checks.append(("skilled has a step of both tracks left at the start of level 20",
                       all(level(r, 19) and level(r, 19)["crowd_cost"] >= 0 and level(r, 19)["income_cost"] >= 0
                           for r in sk)))
    if top >= 10:
        checks.append(("skilled cash at the end of level 10 below the steps left plus ten merges",
                       all(level(r, 10) and level(r, 10)["cash"] < cost_left(tracks[0], level(r, 10)["crowd_level"]) +
                           cost_left(tracks[1], level(r, 10)["income_level"]) + 10 * merge
                           for r in sk)))
    im = runs["impatient"]
    checks.append(("impatient wins every level within 5 attempts",
                   all(r["levels_won"] == top for r in im)))
    checks.append(("impatient takes longer than the skilled player on every seed",
                   all(sum(x["game_seconds"] for x in i["levels"][:top]) >
                       sum(x["game_seconds"] for x in s_["levels"][:top]) for i, s_ in zip(im, sk))))
    checks.append(("idle loses level 1 at the first attempt",
                   all(r["levels"][0]["attempts"] > 1 or not r["levels"][0]["won"] for r in runs["idle"])))
    th = runs["thrifty"]
    checks.append(("thrifty wins levels 1-3", all(r["levels_won"] >= 3 for r in th)))
    checks.append(("thrifty loses later",
                   all(any(x["attempts"] > 1 or not x["won"] for x in r["levels"][3:]) for r in th)))
    checks.append(("cautious wins every level within 3 attempts",
                   all(r["levels_won"] == args.levels and all(x["attempts"] <= 3 for x in r["levels"])
                       for r in runs["cautious"])))
    if args.levels > 10:
        checks.append(("skilled wins levels 11 on within 3 attempts",
                       all(all(x["attempts"] <= 3 for x in r["levels"][10:]) for r in sk)))
    print()
    for name, ok in checks:
        print(f"{'met   ' if ok else 'MISSED'}  {name}")
    return 0 if all(ok for _, ok in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
