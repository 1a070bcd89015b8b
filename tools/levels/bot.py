"""A simple player for tuning difficulty: it plays a level many times with a fixed seed and
reports how often it wins. It follows the game's rules closely enough for tuning (links across
fences and corners, mud, stumps, chains, fences, bombs made, armed and tapped, the power sweep,
flowers, straight falls and diagonal slides) but settles a board in one go instead of frame by
frame. Its choice of chain is greedy with a little randomness: the best of a few candidates by
what they do for the level's targets. A casual player is about as good; the bot's win rate is a
guide to how hard a level feels, not a promise.
"""
import random

from board import (BAR_H1, BAR_H2, BAR_HX, BAR_V1, BAR_V2, BAR_VX, BLOCK, BOMB_AROUND, BOMB_COLUMN,
                   BOMB_ROW, BOMB_UNSET, CHAIN_GOLD, CHAIN_SILVER, FLOWER, MUD, NULL_FIRST, STUMPS,
                   TILE_NULL)

STRENGTH = {0: 0, BAR_H1: 1, BAR_H2: 2, BAR_V1: 1, BAR_V2: 2, BAR_HX: 99, BAR_VX: 99}


class Game:
    """One play of a level. `longest` caps the chains the player sees and `spread` is how many
    of the best moves it picks among: a casual player sees shorter chains and chooses looser."""

    def __init__(self, lv, board, rng, longest=9, spread=3):
        self.lv, self.b, self.rng = lv, board, rng
        self.longest, self.spread = longest, spread
        self.w, self.h = board.width, board.height
        cells = board.cells()
        self.null = {c for c in cells if board.has(c, TILE_NULL)}
        self.block = {c for c in cells if board.has(c, BLOCK)}
        self.mud = {c for c in cells if board.has(c, MUD)}
        self.stumps = {c for c in cells if board.has(c, STUMPS)}
        self.chains = {c: board.has(c, CHAIN_GOLD) + board.has(c, CHAIN_SILVER) for c in cells}
        self.bottom = {c: STRENGTH[board.gid["barrierBottom"][c]] for c in cells}
        self.right = {c: STRENGTH[board.gid["barrierRight"][c]] for c in cells}
        self.pets = {}
        for c in cells:
            if self.holds(c) and not board.has(c, NULL_FIRST):
                self.pets[c] = board.placed_pet(c) or rng.randint(1, 5)
        self.level = lv["n"]
        self.moves = lv.get("moves", 0) or int(lv.get("time", 0) // 3)
        self.score = 0
        self.power = 0
        self.capacity = lv.get("power", 0)
        self.eat = dict(lv.get("eat", {}))
        self.flowers = lv.get("flower", 0)
        names = {"row": BOMB_ROW, "column": BOMB_COLUMN, "surrounding": BOMB_AROUND}
        self.bombs = {names[k]: v for k, v in lv.get("bombs", {}).items()}
        self.settle()

    # ---------------------------------------------------------------- board predicates
    def inside(self, c):
        return 0 <= c[0] < self.w and 0 <= c[1] < self.h

    def holds(self, c):
        return self.inside(c) and c not in self.null and c not in self.block and c not in self.stumps

    def chained(self, c):
        return self.chains.get(c, 0) > 0

    def bottom_open(self, c):
        return self.bottom.get(c, 0) == 0

    def right_open(self, c):
        return self.right.get(c, 0) == 0

    def link(self, a, b):
        (ac, ar), (bc, br) = a, b
        if ar == br:
            return self.right_open(a if ac < bc else b)
        if ac == bc:
            return self.bottom_open(a if ar > br else b)
        cmin, cmax, rmin, rmax = min(ac, bc), max(ac, bc), min(ar, br), max(ar, br)
        tl, tr, bl = (cmin, rmax), (cmax, rmax), (cmin, rmin)
        if br - ar == ac - bc:
            return ((self.bottom_open(tl) and self.right_open(bl)) or
                    (self.right_open(tl) and self.bottom_open(tr) and (self.holds(tr) or self.bottom_open(tl))))
        return ((self.right_open(bl) and self.bottom_open(tr)) or
                (self.bottom_open(tl) and self.right_open(tl) and (self.holds(tl) or self.bottom_open(tr))))

    def selectable(self, c):
        return c in self.pets and not self.chained(c) and self.pets[c] != FLOWER

    # ---------------------------------------------------------------- choosing a move
    def chains_from(self, start, limit):
        found = []
        colour = self.pets[start]

        def walk(path):
            if len(path) >= 3:
                found.append(list(path))
            if len(path) >= self.longest or len(found) >= limit:
                return
            c, r = path[-1]
            for dc in (-1, 0, 1):
                for dr in (-1, 0, 1):
                    n = (c + dc, r + dr)
                    if n in path or not self.selectable(n) or self.pets[n] != colour:
                        continue
                    if not self.link(path[-1], n):
                        continue
                    path.append(n)
                    walk(path)
                    path.pop()
        walk([start])
        return found

    def candidates(self):
        out = []
        for c in sorted(self.pets):
            if not self.selectable(c):
                continue
            if self.pets[c] in (BOMB_ROW, BOMB_COLUMN, BOMB_AROUND):
                out.append(("tap", [c]))
            elif self.pets[c] <= 5:
                out += [("chain", p) for p in self.chains_from(c, 12)]
        return out

    def value(self, kind, cells):
        if kind == "tap":
            victims = self.blast(cells[0])
            v = 10 * len(victims) + 30 * sum(1 for c in victims if c in self.mud)
            v += 40 * sum(1 for c in victims if self.pets.get(c) in self.bombs)
            for fc, fr in (c for c, p in self.pets.items() if p == FLOWER):
                v += 60 * sum(1 for c in victims if c[0] == fc and c[1] < fr)
            return v + 20 * sum(1 for c in victims if self.pets.get(c) in self.eat)
        colour = self.pets[cells[0]]
        v = 10 * len(cells) * (len(cells) + 1) / 2
        if colour in self.eat and self.eat[colour] > 0:
            v += 40 * len(cells)
        v += 40 * sum(1 for c in cells if c in self.mud)
        near = set()
        for c in cells:
            near |= set(self.neighbours(c))
        v += 50 * sum(1 for n in near if n in self.stumps or self.chained(n))
        v += 25 * sum(1 for n in near if self.pets.get(n) == BOMB_UNSET)
        if len(cells) >= 7 and self.level > 1:
            v += 120
        # Clearing the way under a flower brings it down.
        for fc, fr in (c for c, p in self.pets.items() if p == FLOWER):
            v += 60 * sum(1 for c in cells if c[0] == fc and c[1] < fr)
        return v

    def choose(self):
        options = self.candidates()
        if not options:
            return None
        options.sort(key=lambda o: -self.value(*o))
        return options[self.rng.randrange(min(self.spread, len(options)))]

    # ---------------------------------------------------------------- resolving a move
    def neighbours(self, c):
        """The four neighbours a chain pet hits, through open edges."""
        col, row = c
        out = []
        below, above, left, right = (col, row - 1), (col, row + 1), (col - 1, row), (col + 1, row)
        if self.inside(below) and self.bottom_open(c):
            out.append(below)
        if self.inside(above) and self.bottom_open(above):
            out.append(above)
        if self.inside(left) and self.right_open(left):
            out.append(left)
        if self.inside(right) and self.right_open(c):
            out.append(right)
        return out

    def area(self, c, kind):
        col, row = c
        if kind == BOMB_ROW:
            return [(x, row) for x in range(self.w)]
        if kind == BOMB_COLUMN:
            return [(col, y) for y in range(self.h)]
        if kind == BOMB_AROUND:
            return [(col + dc, row + dr) for dr in (-1, 0, 1) for dc in (-1, 0, 1)
                    if self.inside((col + dc, row + dr))]
        return []

    def blast(self, start):
        result, wave = [start], [start]
        while wave:
            nxt = []
            for c in wave:
                for a in self.area(c, self.pets.get(c)):
                    if a in result or a not in self.pets or self.chained(a) or self.pets[a] == FLOWER:
                        continue
                    result.append(a)
                    if self.pets[a] >= BOMB_ROW:
                        nxt.append(a)
            wave = nxt
        return result

    def hit_barriers(self, cells):
        done = set()
        for c in cells:
            above, left = (c[0], c[1] + 1), (c[0] - 1, c[1])
            for cell, edges in ((c, self.bottom), (above, self.bottom), (c, self.right), (left, self.right)):
                key = (id(edges), cell)
                if cell in edges and 0 < edges[cell] < 99 and key not in done:
                    edges[cell] -= 1
                    done.add(key)

    def hit(self, cell):
        if self.chained(cell):
            self.chains[cell] -= 1
        elif cell in self.stumps:
            self.stumps.discard(cell)

    def remove(self, cells, power):
        step = 0
        for c in cells:
            pid = self.pets.pop(c, None)
            if pid is None:
                continue
            step += 10
            self.score += step
            if power and self.capacity > 0:
                self.power = min(self.capacity, self.power + step)
            if pid in self.eat:
                self.eat[pid] = max(0, self.eat[pid] - 1)
            if pid in self.bombs:
                self.bombs[pid] = max(0, self.bombs[pid] - 1)
            self.mud.discard(c)

    def play(self, kind, cells):
        self.moves -= 1
        if kind == "tap":
            victims = self.blast(cells[0])
            for c in victims:
                for a in self.area(c, self.pets.get(c)):
                    if a in self.stumps or self.chained(a):
                        self.hit(a)
                    if a in self.mud and self.holds(a) and not self.chained(a):
                        self.mud.discard(a)
            self.hit_barriers(victims)
            self.remove(victims, power=False)
        else:
            colour = self.pets[cells[0]]
            self.arm_bombs(cells)
            hits = set()
            for c in cells:
                hits |= {n for n in self.neighbours(c) if n in self.stumps or self.chained(n)}
            for n in hits:
                self.hit(n)
            self.hit_barriers(cells)
            keep = cells[-1] if len(cells) >= 7 and self.level > 1 else None
            self.remove([c for c in cells if c != keep], power=True)
            if keep:
                self.pets[keep] = BOMB_UNSET
            if self.capacity > 0 and self.power >= self.capacity:
                self.power = 0
                sweep = sorted(c for c, p in self.pets.items() if p == colour and not self.chained(c))
                self.remove(sweep, power=False)
        self.settle()

    def arm_bombs(self, cells):
        cols, rows = [c for c, _ in cells], [r for _, r in cells]
        wide, tall = max(cols) - min(cols), max(rows) - min(rows)
        kind = BOMB_COLUMN if wide < tall else BOMB_ROW if tall < wide else BOMB_AROUND
        for c in cells:
            for n in ((c[0] - 1, c[1]), (c[0] + 1, c[1]), (c[0], c[1] - 1), (c[0], c[1] + 1)):
                if self.pets.get(n) == BOMB_UNSET:
                    self.pets[n] = kind

    # ---------------------------------------------------------------- refilling
    def source_above(self, c):
        s = (c[0], c[1] + 1)
        while self.inside(s) and s in self.null:
            s = (s[0], s[1] + 1)
        return s if self.inside(s) else None

    def settle(self):
        entered = []
        for _ in range(400):
            moved = False
            for r in range(self.h):
                for col in range(self.w):
                    d = (col, r)
                    if d in self.pets or not self.holds(d):
                        continue
                    s = self.source_above(d)
                    if s and s in self.pets and not self.chained(s) and self.bottom_open(s):
                        self.pets[d] = self.pets.pop(s)
                        moved = True
                        continue
                    if r == self.h - 1:
                        self.pets[d] = self.rng.randint(1, 5)
                        entered.append(d)
                        moved = True
                        continue
                    if self.slide(d):
                        moved = True
            self.collect_flower()
            if not moved:
                break
        if self.flowers > 0 and FLOWER not in self.pets.values() and self.rng.randint(1, 3) == 1:
            top = [c for c in entered if c[1] == self.h - 1 and self.pets.get(c, 0) <= 5 and c in self.pets]
            if top:
                self.pets[self.rng.choice(top)] = FLOWER

    def slide(self, d):
        col, r = d
        above = (col, r + 1)
        for s, a_ok in (((col - 1, r + 1), lambda s: self.right_open(s)),
                        ((col + 1, r + 1), lambda s: self.right_open(above))):
            if s not in self.pets or self.chained(s):
                continue
            below_s = (s[0], r)
            via_above = (self.holds(above) and not self.chained(above) and self.bottom_open(above) and a_ok(s))
            edge = self.right_open(below_s) if s[0] < col else self.right_open(d)
            via_side = (edge and self.holds(below_s) and not self.chained(below_s) and self.bottom_open(s))
            if via_above or via_side:
                self.pets[d] = self.pets.pop(s)
                return True
        return False

    def collect_flower(self):
        for col in range(self.w):
            for r in range(self.h):
                c = (col, r)
                if self.holds(c) or c in self.stumps:
                    if self.pets.get(c) == FLOWER and not self.chained(c):
                        del self.pets[c]
                        self.flowers = max(0, self.flowers - 1)
                    break

    # ---------------------------------------------------------------- the level
    def won(self):
        return (self.score >= self.lv["target"] and all(v <= 0 for v in self.eat.values()) and
                self.flowers <= 0 and all(v <= 0 for v in self.bombs.values()) and
                (not self.lv.get("mud") or not self.mud) and (not self.lv.get("stumps") or not self.stumps))

    def run(self):
        while self.moves > 0:
            move = self.choose()
            if move is None:  # the game would shuffle
                for c in list(self.pets):
                    if self.pets[c] <= 5 and not self.chained(c):
                        self.pets[c] = self.rng.randint(1, 5)
                continue
            self.play(*move)
            if self.won():
                return True
        return self.won()


def win_rate(lv, board, games, seed, longest=9, spread=3):
    rng = random.Random(seed)
    return sum(1 for _ in range(games) if Game(lv, board, rng, longest, spread).run()) / games
