#!/usr/bin/python3
"""Tunes the levels' numbers on the level bot (hm_bot, the game itself) and writes them into
tools/levels/levels.py.

    tools/levels/tune.py limits [--levels A-B] [--casual N] [--lookahead N] [--jobs N]
    tools/levels/tune.py refine [--levels A-B] [--casual N] [--jobs N]
    tools/levels/tune.py stars  [--levels A-B] [--lookahead N] [--jobs N]
    tools/levels/tune.py report [--levels A-B] [--casual N] [--lookahead N] [--jobs N] [--first-seed S]

limits: plays every level with a limit far above its own (twice the moves or seconds), so that
    each game shows how many moves or seconds it needed to meet the targets; a strategy's pass
    rate at any limit is then the share of games that needed no more. The rules never look at the
    limit and the refills come from the seed, so casual and greedy games play the same moves
    whatever the limit; look-ahead only weighs a move that would lose differently. The limit kept
    is the one whose casual pass rate comes nearest the curve (95 % on level 1 falling evenly to
    35 % on level 80) among those at which look-ahead wins at least LOOK_MIN of its games.
refine: moves the limits a few steps with many more casual games (twice the limit again), look-ahead's
    needs taken from the last stars run.
stars: plays look-ahead at the levels' own limits and puts the third star where about a quarter
    of its games reach it (the end bonus turns moves left into bombs, so the spread is wide), the
    second halfway from the target.
report: plays casual and look-ahead at the levels' own limits and prints the pass rates against
    the curve, the spikes and look-ahead's three-star share; --first-seed 1001 plays seeds the
    tuning never saw.

Run it on cores of your own (taskset -c 1-6 ... --jobs 6). The maps under Resources/levels are
rewritten for each run and rebuilt from the table at the end, so stop it only between runs, or
run tools/levels/build.py after. The games' lines are kept in build/tune/ for a look.
"""
import argparse
import copy
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import build  # noqa: E402
from board import Board  # noqa: E402
import levels  # noqa: E402

BOT = os.path.join(ROOT, "build", "release", "bin", "hm_bot")
OUT = os.path.join(ROOT, "build", "tune")
TABLE = os.path.join(HERE, "levels.py")

CASUAL_FIRST, CASUAL_LAST = 0.95, 0.35
LOOK_MIN = 0.95       # look-ahead's share in the tuner's own games: a margin over the 90 % aim
LOOK_CHECK = 0.925    # at the real limits: below it the limit goes up a move (or 3 seconds)
THREE_STARS = 0.25    # look-ahead's share of games that reach the third star
MIN_MOVES, MIN_SECONDS = 10, 30
MAX_TARGET = 9950     # the Hud's top bar has room for four digits beside "TARGET"
MAX_GROWTH = 1.5      # a limit grows to at most this times the table's: a level stays the level it was


def casual_aim(n, count=80):
    return CASUAL_FIRST + (CASUAL_LAST - CASUAL_FIRST) * (n - 1) / (count - 1)


def parse_levels(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out.extend(range(int(a), int(b or a) + 1))
    return out


# ------------------------------------------------------------------------- playing the levels

def write_maps(table):
    """The maps of `table` (level entries) written where the game reads them."""
    level_dir = os.path.join(ROOT, "Resources", "levels")
    for lv in table:
        with open(os.path.join(level_dir, "map%d.tmx" % lv["n"]), "w", newline="\n") as f:
            f.write(build.write_tmx(lv, Board(lv)))


def restore_maps():
    """The maps as the table (levels.py, as it now stands on disk) builds them."""
    if subprocess.run([sys.executable, os.path.join(HERE, "build.py")]).returncode != 0:
        sys.exit("tune: the maps could not be rebuilt from the table")


def play(table, strategy, games, jobs, name, first_seed=1):
    """Plays every level of `table` and returns {level: [game, ...]}, each game a dict of the
    bot's per-game line (won, score, moves_left, seconds_left, ...)."""
    os.makedirs(OUT, exist_ok=True)
    write_maps(table)
    path = os.path.join(OUT, "%s-%s.tsv" % (name, strategy))
    nums = ",".join(str(lv["n"]) for lv in table)
    cmd = [BOT, "--levels", nums, "--strategies", strategy, "--games", str(games), "--jobs", str(jobs),
           "--first-seed", str(first_seed), "--games-out", path]
    print("tune: %s" % " ".join(cmd[1:]), flush=True)
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    return read_games(path)


def read_games(path):
    out = {}
    with open(path) as f:
        names = f.readline().rstrip("\n").split("\t")
        for line in f:
            row = dict(zip(names, line.rstrip("\n").split("\t")))
            game = {k: float(v) for k, v in row.items() if k != "strategy"}
            out.setdefault(int(game["level"]), []).append(game)
    return out


def limit_of(lv):
    return ("moves", lv["moves"]) if lv.get("moves", 0) > 0 else ("time", lv["time"])


def needed(lv, game):
    """Moves or seconds a game needed to meet the targets (None: it did not, within its limit)."""
    if not game["won"]:
        return None
    kind, limit = limit_of(lv)
    return limit - (game["moves_left"] if kind == "moves" else game["seconds_left"])


def pass_rate(lv, games, limit):
    ok = [needed(lv, g) for g in games]
    return sum(1 for x in ok if x is not None and x <= limit + 1e-6) / len(games)


# ------------------------------------------------------------------------- choosing the numbers

def choose_limit(lv, casual, look, cap):
    kind, _ = limit_of(lv)
    if kind == "moves":
        return choose_limit_by(lv, casual, look, 1, MIN_MOVES, cap)
    # Seconds in fives, unless that grid lands far from the aim.
    best = choose_limit_by(lv, casual, look, 5, MIN_SECONDS, cap)
    if abs(best[1] - casual_aim(lv["n"] % 100)) > 0.08:
        best = choose_limit_by(lv, casual, look, 1, MIN_SECONDS, cap)
    return best


def choose_limit_by(lv, casual, look, step, low, cap):
    top = min(cap, max([needed(lv, g) or 0 for g in casual + look] + [low]))
    aim = casual_aim(lv["n"] % 100)
    best = None
    value = low
    while value <= math.ceil(top / step) * step:
        c, a = pass_rate(lv, casual, value), pass_rate(lv, look, value)
        if a >= LOOK_MIN:
            key = abs(c - aim)
            if best is None or key < best[0] - 1e-9:
                best = (key, value, c, a)
        value += step
    if best is None:  # look-ahead never gets there: the loosest limit tried
        value = math.ceil(top / step) * step
        best = (None, value, pass_rate(lv, casual, value), pass_rate(lv, look, value))
    return best[1], best[2], best[3]


def choose_stars(lv, look):
    """(target, second, third) with the third reached by about THREE_STARS of look-ahead's games."""
    target = lv["target"]
    scores = sorted((g["score"] for g in look if g["won"]), reverse=True)
    k = max(1, round(THREE_STARS * len(look)))
    if len(scores) <= k:
        third = scores[-1] if scores else target * 2
    else:
        third = (scores[k - 1] + scores[k]) / 2
    third = max(int(third // 10 * 10), target + 20)
    # On a tie the share would run far off: the lowest score above the tie instead.
    second = max(target + 10, int((target + third) / 2 // 10 * 10))
    if second >= third:
        third = second + 10
    return (target, second, third)


# ------------------------------------------------------------------------- the table's text

def level_span(text, n):
    """(start, end) of level n's entry in levels.py's text."""
    start = re.search(r"^L\(%d," % n, text, re.M)
    nxt = re.search(r"^L\(%d," % (n + 1), text, re.M)
    end = nxt.start() if nxt else len(text)
    nxt_section = text.find("\n# ----", start.start(), end)
    return start.start(), (nxt_section if nxt_section >= 0 else end)


def set_numbers(text, n, **numbers):
    """levels.py's text with level n's moves=, time=, target= or stars= set."""
    a, b = level_span(text, n)
    entry = text[a:b]
    for key, value in numbers.items():
        literal = repr(tuple(value)) if key == "stars" else str(value)
        pattern = r"\b%s=(\([^)]*\)|\d+)" % key
        if re.search(pattern, entry):
            entry = re.sub(pattern, "%s=%s" % (key, literal), entry, count=1)
        elif key == "stars":
            entry = re.sub(r"\btarget=(\d+)", r"target=\1, stars=%s" % literal, entry, count=1)
        else:
            raise SystemExit("tune: level %d has no %s= to set" % (n, key))
    return text[:a] + entry + text[b:]


def save_table(changes):
    with open(TABLE) as f:
        text = f.read()
    for n, numbers in sorted(changes.items()):
        text = set_numbers(text, n, **numbers)
    with open(TABLE, "w", newline="\n") as f:
        f.write(text)


# ------------------------------------------------------------------------- the commands

def selected(args):
    wanted = set(parse_levels(args.levels))
    return [copy.deepcopy(lv) for lv in levels.LEVELS if lv["n"] in wanted]


def variants(lv, factors):
    """(factor, entry) pairs: the level with its limit doubled and its target score times each
    factor (score-only levels keep their target: the limit alone sets how hard they are). A
    variant is played as level factor-index x 100 + n: its map is written under that number."""
    out = []
    for i, factor in enumerate(factors if not build.score_only(lv) else factors[:1]):
        v = copy.deepcopy(lv)
        kind, limit = limit_of(lv)
        v[kind] = limit * 2 + (10 if kind == "moves" else 30) * i
        v["target"] = int(round(lv["target"] * factor / 50.0)) * 50
        v.pop("stars", None)
        v["n"] = lv["n"] + 100 * i
        out.append((factor, v))
    return out


def cmd_limits(args):
    table = selected(args)
    factors = [1.0] + [float(x) for x in args.factors.split(",") if x]
    loose = {lv["n"]: variants(lv, factors) for lv in table}
    played = [v for lv in table for _, v in loose[lv["n"]]]
    casual, look = {}, {}
    if args.base:
        # The levels as they are (factor 1) were played by an earlier run with these numbers.
        casual = read_games(os.path.join(OUT, args.base + "-casual.tsv"))
        look = read_games(os.path.join(OUT, args.base + "-lookahead.tsv"))
        played = [v for v in played if v["n"] > 100]
    if args.played:
        # The variants too were played by an earlier run: only the choice is made again.
        casual.update(read_games(os.path.join(OUT, args.played + "-casual.tsv")))
        look.update(read_games(os.path.join(OUT, args.played + "-lookahead.tsv")))
    elif played:
        try:
            casual.update(play(played, "casual", args.casual, args.jobs, "limits"))
            look.update(play(played, "lookahead", args.lookahead, args.jobs, "limits"))
        finally:
            for v in played:
                if v["n"] > 100:
                    os.remove(os.path.join(ROOT, "Resources", "levels", "map%d.tmx" % v["n"]))
            restore_maps()
    changes = {}
    print("level  limit -> new   target -> new   casual (aim)   look-ahead")
    for lv in table:
        n = lv["n"]
        kind, old = limit_of(lv)
        aim = casual_aim(n)
        best = None
        for factor, v in loose[n]:
            if v["n"] not in casual or v["n"] not in look or v["target"] > MAX_TARGET:
                continue  # a variant not played, or one whose target the Hud cannot show
            value, c, a = choose_limit(v, casual[v["n"]], look[v["n"]], limit_of(lv)[1] * MAX_GROWTH)
            # A raised target must earn its place: nearer the curve by more than the noise.
            key = abs(c - aim) + (0 if factor == 1.0 else 0.05) + (1 if a < LOOK_MIN else 0)
            if best is None or key < best[0]:
                best = (key, value, c, a, v["target"])
        _, value, c, a, target = best
        changes[n] = {kind: int(value)}
        if target != lv["target"]:
            changes[n]["target"] = target
            changes[n]["stars"] = build.stars_of({k: x for k, x in dict(lv, target=target).items() if k != "stars"})
        print("%5d  %4d -> %4d %s  %5d -> %5d  %4.0f%% (%3.0f%%)   %4.0f%%%s" % (
            n, old, value, "s" if kind == "time" else " ", lv["target"], target, c * 100, aim * 100,
            a * 100, "  LOOK-AHEAD SHORT" if a < LOOK_MIN else ""))
    if not args.dry:
        save_table(changes)
        restore_maps()


def cmd_stars(args):
    table = selected(args)
    try:
        # A run of some levels keeps the full run's games (refine reads them).
        look = play(table, "lookahead", args.lookahead, args.jobs,
                    "stars" if args.levels == "1-80" else "stars-" + args.levels.replace(",", "_"))
    finally:
        restore_maps()
    changes = {}
    for lv in table:
        n = lv["n"]
        stars = choose_stars(lv, look[n])
        share = sum(1 for g in look[n] if g["won"] and g["score"] >= stars[2]) / len(look[n])
        wins = sum(1 for g in look[n] if g["won"]) / len(look[n])
        short = wins < LOOK_CHECK
        print("%5d  stars %s -> %s   look-ahead wins %3.0f%%, three stars %3.0f%%%s" % (
            n, build.stars_of(lv), stars, wins * 100, share * 100,
            "  SHORT: limit raised, run stars again" if short else ""))
        changes[n] = {"stars": stars}
        if short:
            kind, limit = limit_of(lv)
            changes[n][kind] = limit + (1 if kind == "moves" else 3)
    if not args.dry:
        save_table(changes)
        restore_maps()


def cmd_refine(args):
    """Moves each limit a little with many more casual games: casual plays with twice the limit
    on --casual seeds, look-ahead's moves or seconds needed come from the last stars run (at the
    real limits, so a limit may only shrink to where it still wins LOOK_MIN of those games or
    grow by a step)."""
    table = selected(args)
    look = read_games(os.path.join(OUT, "stars-lookahead.tsv"))
    loose = []
    for lv in table:
        v = copy.deepcopy(lv)
        kind, limit = limit_of(lv)
        v[kind] = limit * 2
        loose.append(v)
    try:
        casual = play(loose, "casual", args.casual, args.jobs, "refine")
    finally:
        restore_maps()
    changes = {}
    print("level  limit -> new   casual (aim)   look-ahead")
    for lv, v in zip(table, loose):
        n = lv["n"]
        kind, limit = limit_of(lv)
        step = 1
        aim = casual_aim(n)
        best = None
        for value in range(max(MIN_MOVES if kind == "moves" else MIN_SECONDS, limit - 6 * step), limit + 2 * step, step):
            c = pass_rate(v, casual[n], value)
            # Look-ahead's games at the real limit say nothing of a longer one: it wins as much.
            a = pass_rate(lv, look[n], min(value, limit))
            if a >= LOOK_MIN and (best is None or abs(c - aim) < best[0] - 0.02):
                best = (abs(c - aim), value, c, a)
        if best is None:
            continue
        _, value, c, a = best
        print("%5d  %4d -> %4d %s  %4.0f%% (%3.0f%%)   %4.0f%%" % (n, limit, value, "s" if kind == "time" else " ",
                                                               c * 100, aim * 100, a * 100))
        if value != limit:
            changes[n] = {kind: value}
    if not args.dry:
        save_table(changes)
        restore_maps()
    print("tune: limits changed on levels %s: run stars on them" % ",".join(str(n) for n in sorted(changes)))


def cmd_report(args):
    table = selected(args)
    try:
        casual = play(table, "casual", args.casual, args.jobs, "report", args.first_seed)
        look = play(table, "lookahead", args.lookahead, args.jobs, "report", args.first_seed) if args.lookahead else {}
    finally:
        restore_maps()
    rate = {lv["n"]: sum(g["won"] for g in casual[lv["n"]]) / len(casual[lv["n"]]) for lv in table}
    print("level  casual (aim)  look-ahead  3 stars")
    for lv in table:
        n = lv["n"]
        spike = ""
        if n - 1 in rate and n + 1 in rate and rate[n] < (rate[n - 1] + rate[n + 1]) / 2 - 0.15:
            spike = "  SPIKE"
        line = "%5d  %4.0f%% (%3.0f%%)" % (n, rate[n] * 100, casual_aim(n) * 100)
        if n in look:
            g = look[n]
            s3 = build.stars_of(lv)[2]
            line += "   %4.0f%%    %4.0f%%" % (100 * sum(x["won"] for x in g) / len(g),
                                               100 * sum(1 for x in g if x["won"] and x["score"] >= s3) / len(g))
        print(line + spike)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("command", choices=("limits", "refine", "stars", "report"))
    parser.add_argument("--levels", default="1-80")
    parser.add_argument("--casual", type=int, default=100)
    parser.add_argument("--lookahead", type=int, default=30)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--factors", default="1.6,2.4,3.5",
                        help="target score factors tried on levels with other goals (limits)")
    parser.add_argument("--base", help="an earlier limits run (build/tune/NAME-*.tsv) that played the levels as they are")
    parser.add_argument("--played", help="the variants' games of an earlier limits run (build/tune/NAME-*.tsv)")
    parser.add_argument("--first-seed", type=int, default=1,
                        help="report: the first seed played (games on seeds the tuning never saw)")
    parser.add_argument("--dry", action="store_true", help="print the numbers, change nothing")
    args = parser.parse_args()
    if not os.access(BOT, os.X_OK):
        sys.exit("tune: %s is missing: cmake --preset release && cmake --build --preset release --target hm_bot" % BOT)
    {"limits": cmd_limits, "refine": cmd_refine, "stars": cmd_stars, "report": cmd_report}[args.command](args)


if __name__ == "__main__":
    main()
