#!/usr/bin/python3
"""Builds the level maps from the level table: Resources/levels/map1.tmx to map80.tmx, the
editor tileset (pets.tsx, pets.png), docs/levels.md and its curve docs/levels-curve.png.

    tools/levels/build.py [--root DIR]

DIR defaults to the repository root; check.sh builds into a temporary root and compares. Every
level is checked first (size, tutorial paths, item and booster names, chains possible on a random
fill, no cell that pets can never reach); a failing level stops the build with its reason. The
pass rates come from the level bot's figures (tools/levels/bot-figures.tsv, written by
tools/levels/bot.sh, which plays the levels through the game itself).
"""
import argparse
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board import (Board, LAYERS, BAR_H1, BAR_H2, BAR_HX, BAR_V1, BAR_V2, BAR_VX, BLOCK,  # noqa: E402
                   CHAIN_GOLD, CHAIN_SILVER, MUD, NULL_FIRST, STUMPS, TILE_NULL, FLOWER,
                   BOMB_ROW, BOMB_COLUMN, BOMB_AROUND, BOMB_UNSET)
from levels import LEVELS  # noqa: E402
import curve  # noqa: E402
import tileset  # noqa: E402

TILE = 90
MAX_W, MAX_H = 8, 9
ITEM_NAMES = {"breakpet", "refresh", "bomb_c", "bomb_r"}
BOOSTER_NAMES = {"bomb_s", "+5 Moves", "+30 Seconds"}
HINT_FILLS = 300
MIN_HINT_RATE = 0.95
FIGURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bot-figures.tsv")
STRATEGIES = ("casual", "greedy", "lookahead")


class LevelError(Exception):
    pass


def round50(x):
    return int((x + 25) // 50 * 50)


def score_only(lv):
    return not any(lv.get(k) for k in ("eat", "flower", "mud", "stumps", "bombs"))


def stars_of(lv):
    """Star thresholds: one star for the target; on score-only levels, whose targets sit near what
    a casual player reaches, the other two come sooner than where the score is a side goal."""
    if "stars" in lv:
        return lv["stars"]
    t = lv["target"]
    if score_only(lv):
        return (t, round50(t * 1.25), round50(t * 1.5))
    return (t, round50(t * 1.5), round50(t * 2.0))


def check_level(lv, board):
    n = lv["n"]
    if board.width > MAX_W or board.height > MAX_H:
        raise LevelError("level %d is %d x %d, larger than 8 x 9" % (n, board.width, board.height))
    moves, time = lv.get("moves", 0), lv.get("time", 0)
    if (moves > 0) == (time > 0):
        raise LevelError("level %d needs either moves or a time" % n)
    if n <= 3 and lv.get("power", 0) != 0:
        raise LevelError("level %d: the power bar starts at level 4" % n)
    if n >= 4 and lv.get("power", 0) <= 0:
        raise LevelError("level %d: levels from 4 on have a power bar" % n)
    s1, s2, s3 = stars_of(lv)
    if not (1 <= s1 < s2 < s3):
        raise LevelError("level %d: star thresholds must rise" % n)
    if lv.get("mud") and board.count(MUD) == 0:
        raise LevelError("level %d: a mud target without mud" % n)
    if lv.get("stumps") and board.count(STUMPS) == 0:
        raise LevelError("level %d: a stumps target without stumps" % n)
    check_tutorial(lv, board)
    for name, cell, text in lv.get("items", []):
        if name not in ITEM_NAMES:
            raise LevelError("level %d: %r is not a board or shuffle item" % (n, name))
        if not board.holds_pet_at_start(cell) or board.chained(cell):
            raise LevelError("level %d: item tutorial cell %s holds no free pet" % (n, cell))
    if lv.get("items") and lv.get("tut"):
        raise LevelError("level %d: an item tutorial and a board tutorial would overlap" % n)
    booster = lv.get("booster")
    if booster and booster[0] not in BOOSTER_NAMES:
        raise LevelError("level %d: %r is not a booster" % (n, booster[0]))
    if booster and booster[0] == "+5 Moves" and moves <= 0:
        raise LevelError("level %d: +5 Moves is only offered on move levels" % n)
    if booster and booster[0] == "+30 Seconds" and time <= 0:
        raise LevelError("level %d: +30 Seconds is only offered on timed levels" % n)
    rate = board.hint_rate(HINT_FILLS, seed=n)
    if rate < MIN_HINT_RATE:
        raise LevelError("level %d: only %.0f%% of random fills can form a chain" % (n, rate * 100))
    lost = board.unreachable_cells()
    if lost:
        raise LevelError("level %d: pets can never reach %s" % (n, lost))
    return rate


def check_tutorial(lv, board):
    n = lv["n"]
    removed = []
    for kind, cells, text in lv.get("tut", []):
        if kind == "null":
            continue
        if len(cells) < 2:
            raise LevelError("level %d: a tutorial path needs two cells or more" % n)
        colours = {board.placed_pet(c) for c in cells}
        if len(colours) != 1 or not (1 <= colours.pop() <= 5):
            raise LevelError("level %d: path %s needs pre-placed pets of one colour" % (n, cells))
        for i, cell in enumerate(cells):
            if not board.holds_pet_at_start(cell) or board.chained(cell):
                raise LevelError("level %d: path cell %s cannot be linked" % (n, cell))
            if i and (max(abs(cell[0] - cells[i - 1][0]), abs(cell[1] - cells[i - 1][1])) != 1
                      or not board.can_connect(cell, cells[i - 1])):
                raise LevelError("level %d: path cells %s and %s do not link" % (n, cells[i - 1], cell))
            # A later step must stand where no earlier chain made its column fall.
            if any(rc == cell[0] and rr <= cell[1] for rc, rr in removed):
                raise LevelError("level %d: path cell %s moves when an earlier step falls" % (n, cell))
        if not removed and not first_step_always_hinted(board, cells):
            raise LevelError("level %d: the hint search may miss path %s, and a refill would "
                             "replace its pets" % (n, cells))
        kept = cells[-1] if len(cells) >= 7 and n > 1 else None  # the long chain's bomb stays
        removed += [c for c in cells if c != kept]


def first_step_always_hinted(board, cells):
    """Whether the hint search finds a chain on the first fill whatever the random pets are.
    If it found none, the board would refill and the tutorial's placed pets would be lost. With
    every other pet of a colour of its own, only the placed pets can make the chain."""
    pets = {}
    for i, cell in enumerate(board.cells()):
        if board.holds_pet_at_start(cell):
            pets[cell] = board.placed_pet(cell) if cell in cells else 100 + i
    return bool(board.find_hint(pets))


def tmx_property(name, value):
    if isinstance(value, float):
        text = ("%g" % value)
        return '<property name="%s" type="float" value="%s"/>' % (name, text)
    if isinstance(value, int):
        return '<property name="%s" type="int" value="%d"/>' % (name, value)
    return '<property name="%s" value="%s"/>' % (name, escape(value, {'"': "&quot;"}))


def level_properties(lv, board):
    props = {"target": lv["target"], "move": lv.get("moves", 0),
             "time": float(lv.get("time", 0)), "power": float(lv.get("power", 0))}
    props["star1"], props["star2"], props["star3"] = stars_of(lv)
    for colour, count in lv.get("eat", {}).items():
        props["eatPet%d" % colour] = count
    if lv.get("flower"):
        props["flower"] = lv["flower"]
    if lv.get("mud"):
        props["clearMud"] = 1
    if lv.get("stumps"):
        props["clearStumps"] = 1
    names = {"row": "eatBombRow", "column": "eatBombColumn", "surrounding": "eatBombSurrounding"}
    for kind, count in lv.get("bombs", {}).items():
        props[names[kind]] = count
    if lv.get("booster"):
        props["tutBoosters"], props["tutsBoostersText"] = lv["booster"]
    return props


def cell_centre_in_file(board, cell):
    col, row = cell
    return col * TILE + TILE // 2, (board.height - 1 - row) * TILE + TILE // 2


def text_property(text):
    return ('   <properties>\n    ' + tmx_property("text", text) + '\n   </properties>')


def write_tmx(lv, board):
    w, h = board.width, board.height
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    groups = []
    object_id = 1
    if lv.get("tut"):
        objs = []
        for i, (kind, cells, text) in enumerate(lv["tut"]):
            if kind == "null":
                objs.append(' <object id="%d" name="null" x="0" y="0">\n%s\n   <point/>\n  </object>'
                            % (object_id, text_property(text)))
            else:
                x0, y0 = cell_centre_in_file(board, cells[0])
                pts = []
                for cell in cells:
                    x, y = cell_centre_in_file(board, cell)
                    pts.append("%d,%d" % (x - x0, y - y0))
                objs.append(' <object id="%d" name="step%d" x="%d" y="%d">\n%s\n   <polyline points="%s"/>\n  </object>'
                            % (object_id, i + 1, x0, y0, text_property(text), " ".join(pts)))
            object_id += 1
        groups.append(("tutorialGame", objs))
    if lv.get("items"):
        objs = []
        for name, cell, text in lv["items"]:
            x, y = cell_centre_in_file(board, cell)
            objs.append(' <object id="%d" name="%s" x="%d" y="%d">\n%s\n   <point/>\n  </object>'
                        % (object_id, escape(name), x, y, text_property(text)))
            object_id += 1
        groups.append(("tutUseItem", objs))
    layer_count = len(LAYERS) + len(groups)
    out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" '
               'renderorder="right-down" width="%d" height="%d" tilewidth="%d" tileheight="%d" '
               'infinite="0" backgroundcolor="#d6e2c8" nextlayerid="%d" nextobjectid="%d">'
               % (w, h, TILE, TILE, layer_count + 1, object_id))
    out.append(' <properties>')
    for name, value in sorted(level_properties(lv, board).items()):
        out.append('  ' + tmx_property(name, value))
    out.append(' </properties>')
    out.append(' <tileset firstgid="1" source="pets.tsx"/>')
    for i, name in enumerate(LAYERS):
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (i + 1, name, w, h))
        out.append('  <data encoding="csv">')
        lines = []
        for y in range(h):
            row = h - 1 - y
            lines.append(",".join(str(board.gid[name][c, row]) for c in range(w)))
        out.append(",\n".join(lines))
        out.append('</data>')
        out.append(' </layer>')
    for j, (name, objs) in enumerate(groups):
        out.append(' <objectgroup id="%d" name="%s">' % (len(LAYERS) + j + 1, name))
        for o in objs:
            out.append(' ' + o)
        out.append(' </objectgroup>')
    out.append('</map>')
    return "\n".join(out) + "\n"


def write_tsx(size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<tileset version="1.8" tiledversion="1.8.2" name="pets" tilewidth="%d" tileheight="%d" '
           'tilecount="24" columns="%d">' % (TILE, TILE, tileset.COLUMNS),
           ' <image source="pets.png" width="%d" height="%d"/>' % size]
    for gid in range(1, 25):
        out.append(' <tile id="%d">' % (gid - 1))
        out.append('  <properties>')
        out.append('   ' + tmx_property("meaning", "gid %d: %s" % (gid, tileset.MEANINGS[gid])))
        out.append('  </properties>')
        out.append(' </tile>')
    out.append('</tileset>')
    return "\n".join(out) + "\n"


COLOUR_NAMES = {1: "blue", 2: "orange", 3: "red", 4: "yellow", 5: "white"}


def describe_goals(lv, board):
    goals = []
    for colour, count in sorted(lv.get("eat", {}).items()):
        goals.append("%d %s" % (count, COLOUR_NAMES[colour]))
    if lv.get("flower"):
        goals.append("%d flower%s" % (lv["flower"], "s" if lv["flower"] > 1 else ""))
    if lv.get("mud"):
        goals.append("all mud (%d)" % board.count(MUD))
    if lv.get("stumps"):
        goals.append("all stumps (%d)" % board.count(STUMPS))
    for kind, count in lv.get("bombs", {}).items():
        goals.append("%d %s bomb%s" % (count, kind, "s" if count > 1 else ""))
    return ", ".join(goals) or "score"


def describe_obstacles(board):
    parts = []
    names = [(TILE_NULL, "holes"), (BLOCK, "blocks"), (MUD, "mud"), (STUMPS, "stumps"),
             (CHAIN_GOLD, "gold chains"), (CHAIN_SILVER, "silver chains"),
             (NULL_FIRST, "empty at start")]
    for gid, name in names:
        k = board.count(gid)
        if k:
            parts.append("%d %s" % (k, name))
    fences = sum(board.count(g) for g in (BAR_H1, BAR_H2, BAR_V1, BAR_V2))
    fixed = sum(board.count(g) for g in (BAR_HX, BAR_VX))
    if fences:
        parts.append("%d fences" % fences)
    if fixed:
        parts.append("%d fixed fences" % fixed)
    placed = {FLOWER: "flower", BOMB_ROW: "row bomb", BOMB_COLUMN: "column bomb",
              BOMB_AROUND: "big bomb", BOMB_UNSET: "unset bomb"}
    for gid, name in placed.items():
        k = sum(1 for c in board.cells() if board.placed_pet(c) == gid)
        if k:
            parts.append("%d %s%s" % (k, name, "s" if k > 1 else ""))
    return ", ".join(parts) or "none"


def describe_tutorial(lv):
    parts = []
    steps = lv.get("tut", [])
    if steps:
        paths = [len(c) for k, c, t in steps if k == "path"]
        texts = len(steps) - len(paths)
        desc = "board: " + ", ".join("%d-cell path" % p for p in paths)
        if texts:
            desc += (", " if paths else "") + "%d text step%s" % (texts, "s" if texts > 1 else "")
        parts.append(desc)
    for name, cell, text in lv.get("items", []):
        parts.append("item: %s" % name)
    if lv.get("booster"):
        parts.append("booster: %s" % lv["booster"][0])
    return "; ".join(parts)


def docs_table(rows, figures_header, targets_summary):
    out = ["# The levels", "",
           "Generated by `tools/levels/build.py` from the table in `tools/levels/levels.py`; do not",
           "edit by hand. The maps are `Resources/levels/map%d.tmx`, Tiled maps (orthogonal, 90 x 90",
           "tiles, CSV layers, a light green background so the board shows in the editor) with the",
           "editor tileset `Resources/levels/pets.tsx`. Layers, in order:",
           "`" + "`, `".join(LAYERS) + "`; each holds the tile codes of one kind of thing, so a cell can",
           "combine mud, chains, fences and a pet. Tutorials are the object groups `tutorialGame`",
           "(polylines through cell centres; objects named `null` are text-only steps) and `tutUseItem`",
           "(a point on the item's target cell, named after the item). Every object carries its text",
           "in the `text` property.",
           "",
           "Every map is checked before it is written: at most 8 x 9 cells; tutorial paths of two or",
           "more linkable cells holding pre-placed pets of one colour, untouched by earlier steps;",
           "item and booster names known to the catalogue; a random fill that can form a chain of",
           "three (\"chains\": the share of %d random fills on which the game's hint search finds one);" % HINT_FILLS,
           "and no cell that falling pets could never reach once breakable obstacles are gone.",
           "",
           "Limits: moves, or seconds for timed levels. Stars: the three score thresholds. Pace: the",
           "target score per move (per 3 seconds on timed levels).",
           "",
           "## Pass rates",
           "",
           "The level bot (`hm_bot`, tools/bot) plays every level through the game itself: the real",
           "board, rules, turn controller and Hud, headless with nothing drawn, at the real 1/60 s",
           "frame step, one process per game, seeds 1 to N. It plays as a player who has seen the",
           "lessons (no tutorial steps) and uses no items or boosters. Three strategies: casual sees",
           "chains of five at most, weighs them roughly and looks a second before each drag; greedy",
           "sees every chain and takes the one worth most to the targets; look-ahead plays greedy's",
           "six best moves on copies of the game (refills it cannot foresee) and keeps the one that",
           "led furthest. All three value a move by the same measure (tools/bot/BotValue): the pets,",
           "obstacles and flowers it takes towards the targets, its score, and on bomb goals the",
           "unset bombs its shape arms with a wanted kind and the wanted bombs a tap sets off.",
           "`tools/levels/bot.sh` runs them all and writes `tools/levels/bot-figures.tsv`;",
           "this page and the curve are rebuilt from that file. The run:",
           "",
          ] + ["    " + line for line in figures_header] + [
           "",
           "![Pass rate against level number](levels-curve.png)",
           "",
          ] + targets_summary + [
           "",
           "The numbers are set by `tools/levels/tune.py` on the bot: `limits` plays each level with",
           "twice its limit, so every game shows the moves or seconds it needed, and keeps the limit",
           "(and on levels with other goals, a raised target score where that fits better) whose",
           "casual pass rate comes nearest the aim while look-ahead still wins 95 % of the tuner's",
           "games; `refine` moves the limits a step or two on three times as many casual games;",
           "`stars` plays look-ahead at the real limits and puts the third star where a quarter of",
           "its games reach it, the second halfway from the target; `report` prints the rates (on",
           "seeds the tuning never saw with --first-seed). Target scores stay at four digits, which",
           "is what the Hud's top bar has room for.",
           "Boards change only where numbers cannot reach the aim: on bomb goals, casual (who sees",
           "chains of five at most and so never makes a bomb) finds the unset bombs it must arm on",
           "the board from the start.",
           "",
           "Wins are percentages of the games played per level and strategy; 3 stars is the share of",
           "look-ahead's games that reached the third threshold.",
           "",
           "| Level | Size | Limit | Target | Stars | Power | Pace | Goals | Obstacles | Tutorial | Chains | Casual wins | Greedy wins | Look-ahead wins | 3 stars |",
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    out += rows
    return "\n".join(out) + "\n"


def load_figures(path=FIGURES):
    """The bot's figures: the '#' lines that head the file (how they were made) and
    {(level, strategy): row} of its table. A missing file gives no figures."""
    header, rows = [], {}
    if not os.path.exists(path):
        return ["(no figures: run tools/levels/bot.sh)"], rows
    with open(path) as f:
        names = None
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#"):
                header.append(line[1:].strip())
            elif names is None:
                names = line.split("\t")
            elif line:
                row = dict(zip(names, line.split("\t")))
                rows[(int(row["level"]), row["strategy"])] = row
    return header, rows


def share(rows, n, strategy, column="wins"):
    row = rows.get((n, strategy))
    if not row or int(row["games"]) == 0:
        return None
    return int(row[column]) / int(row["games"])


def percent(x):
    return "-" if x is None else "%.0f%%" % (x * 100)


def targets_met(rows):
    """How far the curve is from what the levels aim at, in plain lines."""
    casual = {n: share(rows, n, "casual") for n in range(1, len(LEVELS) + 1)}
    casual = {n: v for n, v in casual.items() if v is not None}
    if not casual:
        return ["No figures yet."]
    out = ["Aims: casual wins fall smoothly from about 95 % on level 1 to about 35 % by level 80, no",
           "level more than 15 points below its neighbours' average; look-ahead wins every level at",
           "least 90 % of the time and gets three stars in 10 to 40 % of its games. Where they stand:",
           ""]
    out.append("- casual: %s on level 1, %s on level %d" % (percent(casual.get(1)), percent(casual.get(max(casual))), max(casual)))
    spikes = []
    for n in sorted(casual):
        if n - 1 in casual and n + 1 in casual:
            if casual[n] < (casual[n - 1] + casual[n + 1]) / 2 - 0.15:
                spikes.append("%d (%s)" % (n, percent(casual[n])))
    out.append("- spikes: " + (", ".join(spikes) if spikes else "none"))
    weak = ["%d (%s)" % (n, percent(share(rows, n, "lookahead"))) for n in range(1, len(LEVELS) + 1)
            if share(rows, n, "lookahead") is not None and share(rows, n, "lookahead") < 0.9]
    out.append("- look-ahead below 90 %%: %s" % (", ".join(weak) if weak else "none"))
    stars = [share(rows, n, "lookahead", "three_stars") for n in range(1, len(LEVELS) + 1)]
    stars = [s for s in stars if s is not None]
    inside = sum(1 for s in stars if 0.1 <= s <= 0.4)
    out.append("- three stars for look-ahead in 10 to 40 %% of games: %d of %d levels (%d above, %d below)" % (
        inside, len(stars), sum(1 for s in stars if s > 0.4), sum(1 for s in stars if s < 0.1)))
    return out


def mechanic_marks(boards):
    """(level, mechanic) for the first level of each kind of obstacle, goal and limit."""
    seen, marks = set(), []
    for lv, board, _ in boards:
        kinds = []
        if lv.get("time", 0) > 0:
            kinds.append("timed")
        goals = [g for g in describe_goals(lv, board).split(", ") if "flower" in g]
        for part in describe_obstacles(board).split(", ") + goals:
            words = part.split(" ", 1)
            if len(words) == 2 and words[0].isdigit():
                kinds.append(words[1].rstrip("s") if words[1].endswith("s") and not words[1].endswith("ss") else words[1])
        for kind in kinds:
            if kind not in seen:
                seen.add(kind)
                marks.append((lv["n"], kind))
    return marks


def build(root):
    level_dir = os.path.join(root, "Resources", "levels")
    os.makedirs(level_dir, exist_ok=True)
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    size = tileset.draw_tileset(os.path.join(level_dir, "pets.png"))
    with open(os.path.join(level_dir, "pets.tsx"), "w", newline="\n") as f:
        f.write(write_tsx(size))
    rows = []
    boards = []
    for lv in LEVELS:
        board = Board(lv)
        boards.append((lv, board, check_level(lv, board)))
    header, figures = load_figures()
    for lv, board, rate in boards:
        with open(os.path.join(level_dir, "map%d.tmx" % lv["n"]), "w", newline="\n") as f:
            f.write(write_tmx(lv, board))
        moves, time = lv.get("moves", 0), lv.get("time", 0)
        limit = "%d moves" % moves if moves > 0 else "%d s" % time
        pace = lv["target"] / (moves if moves > 0 else time / 3.0)
        n = lv["n"]
        rows.append("| %d | %d x %d | %s | %d | %s | %d | %d | %s | %s | %s | %.0f%% | %s | %s | %s | %s |" % (
            lv["n"], board.width, board.height, limit, lv["target"],
            " / ".join(str(s) for s in stars_of(lv)), lv.get("power", 0), round(pace),
            describe_goals(lv, board), describe_obstacles(board), describe_tutorial(lv) or "",
            rate * 100, percent(share(figures, n, "casual")), percent(share(figures, n, "greedy")),
            percent(share(figures, n, "lookahead")), percent(share(figures, n, "lookahead", "three_stars"))))
    with open(os.path.join(root, "docs", "levels.md"), "w", newline="\n") as f:
        f.write(docs_table(rows, header, targets_met(figures)))
    rates = {st: {n: share(figures, n, st) for n in range(1, len(LEVELS) + 1) if share(figures, n, st) is not None}
             for st in STRATEGIES}
    curve.draw_curve(os.path.join(root, "docs", "levels-curve.png"), rates, mechanic_marks(boards), len(LEVELS))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = parser.parse_args()
    try:
        build(os.path.abspath(args.root))
    except (LevelError, ValueError) as e:
        print("build.py: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
