"""The board of one level as the game sees it, and the checks every map must pass.

A Board is built from one entry of the level table (levels.py). It knows the gid of every layer
cell, the link rules between neighbouring pets (including the diagonal passage around a corner),
the game's greedy hint search, and whether pets can reach every cell after removals. The rules
mirror the game's C++ code so a map that passes here also plays there.
"""
import random

# Tile codes (gids) of the level file.
PET_GIDS = {1, 2, 3, 4, 5, 18, 21, 22, 23, 24}
TILE_NULL, BLOCK, CHAIN_GOLD, CHAIN_SILVER, MUD = 6, 7, 8, 9, 10
BAR_H2, BAR_H1, BAR_V2, BAR_V1, BAR_HX, BAR_VX = 11, 12, 13, 14, 15, 16
STUMPS, FLOWER, NULL_FIRST = 17, 18, 19
BOMB_ROW, BOMB_COLUMN, BOMB_AROUND, BOMB_UNSET = 21, 22, 23, 24

# Layers, in map order: one layer per thing a cell can combine with the others.
LAYERS = ["ground", "cover", "chainGold", "chainSilver", "barrierBottom", "barrierRight", "pets"]

GROUND_CHARS = {".": 0, "x": TILE_NULL, "#": BLOCK, "o": NULL_FIRST}
# Board-grid characters: (ground, cover, gold chain, silver chain).
BOARD_CHARS = {
    ".": (0, 0, 0, 0),
    "x": (TILE_NULL, 0, 0, 0),
    "#": (BLOCK, 0, 0, 0),
    "o": (NULL_FIRST, 0, 0, 0),
    "m": (0, MUD, 0, 0),
    "s": (0, STUMPS, 0, 0),
    "c": (0, 0, 0, CHAIN_SILVER),
    "g": (0, 0, CHAIN_GOLD, 0),
    "G": (0, 0, CHAIN_GOLD, CHAIN_SILVER),
    "M": (0, MUD, 0, CHAIN_SILVER),   # mud under a silver-chained pet
    "N": (0, MUD, CHAIN_GOLD, 0),     # mud under a gold-chained pet
}
PET_CHARS = {".": 0, "1": 1, "2": 2, "3": 3, "4": 4, "5": 5, "f": FLOWER,
             "r": BOMB_ROW, "k": BOMB_COLUMN, "a": BOMB_AROUND, "u": BOMB_UNSET}
BAR_KINDS = {("h", "1"): BAR_H1, ("h", "2"): BAR_H2, ("h", "x"): BAR_HX,
             ("v", "1"): BAR_V1, ("v", "2"): BAR_V2, ("v", "x"): BAR_VX}


def parse_span(text):
    a, _, b = text.partition("-")
    return range(int(a), int(b or a) + 1)


class Board:
    """The grids of one level: layer gids by (col, row), row 0 at the bottom."""

    def __init__(self, level):
        rows = [r for r in level["board"].strip().split("\n")]
        rows = [r.strip() for r in rows]
        self.height = len(rows)
        self.width = len(rows[0])
        if any(len(r) != self.width for r in rows):
            raise ValueError("level %d: board rows differ in length" % level["n"])
        pet_rows = [r.strip() for r in level.get("pets", "").strip().split("\n") if r.strip()]
        if pet_rows and (len(pet_rows) != self.height or any(len(r) != self.width for r in pet_rows)):
            raise ValueError("level %d: pets grid differs from the board grid" % level["n"])
        self.gid = {name: {} for name in LAYERS}
        for y, line in enumerate(rows):
            row = self.height - 1 - y
            for col, ch in enumerate(line):
                if ch not in BOARD_CHARS:
                    raise ValueError("level %d: unknown board character %r" % (level["n"], ch))
                ground, cover, gold, silver = BOARD_CHARS[ch]
                self.gid["ground"][col, row] = ground
                self.gid["cover"][col, row] = cover
                self.gid["chainGold"][col, row] = gold
                self.gid["chainSilver"][col, row] = silver
                self.gid["barrierBottom"][col, row] = 0
                self.gid["barrierRight"][col, row] = 0
                pet = PET_CHARS[pet_rows[y][col]] if pet_rows else 0
                self.gid["pets"][col, row] = pet
        for bar in level.get("bars", []):
            # "h1 r4 c0-7": strength-1 barrier on the bottom edge of row 4, columns 0 to 7;
            # "v2 c3 r0-4": strength-2 barrier on the right edge of column 3, rows 0 to 4.
            kind, a, b = bar.split()
            gid = BAR_KINDS[kind[0], kind[1]]
            spans = {a[0]: parse_span(a[1:]), b[0]: parse_span(b[1:])}
            layer = "barrierBottom" if kind[0] == "h" else "barrierRight"
            for col in spans["c"]:
                for row in spans["r"]:
                    if (col, row) not in self.gid[layer]:
                        raise ValueError("level %d: barrier %r leaves the board" % (level["n"], bar))
                    self.gid[layer][col, row] = gid

    def cells(self):
        return [(c, r) for r in range(self.height) for c in range(self.width)]

    def on_board(self, c, r):
        return 0 <= c < self.width and 0 <= r < self.height

    def has(self, cell, gid):
        return any(self.gid[name].get(cell) == gid for name in LAYERS)

    # Tile predicates, on the map as loaded (temporary obstacles present).
    def tile_null(self, cell):
        return self.has(cell, TILE_NULL)

    def contain_pet(self, cell, permanent=False):
        if not self.on_board(*cell) or self.has(cell, TILE_NULL) or self.has(cell, BLOCK):
            return False
        return permanent or not self.has(cell, STUMPS)

    def chained(self, cell, permanent=False):
        return not permanent and (self.has(cell, CHAIN_GOLD) or self.has(cell, CHAIN_SILVER))

    def bottom_open(self, cell, permanent=False):
        g = self.gid["barrierBottom"].get(cell, 0)
        return g == 0 or (permanent and g != BAR_HX)

    def right_open(self, cell, permanent=False):
        g = self.gid["barrierRight"].get(cell, 0)
        return g == 0 or (permanent and g != BAR_VX)

    def placed_pet(self, cell):
        return self.gid["pets"].get(cell, 0)

    def holds_pet_at_start(self, cell):
        return self.contain_pet(cell) and not self.has(cell, NULL_FIRST)

    def can_connect(self, a, b):
        """Whether a link between two neighbouring cells is open (the game's link rules)."""
        (ac, ar), (bc, br) = a, b
        if ar == br:
            left = a if ac < bc else b
            return self.right_open(left)
        if ac == bc:
            upper = a if ar > br else b
            return self.bottom_open(upper)
        cmin, cmax, rmin, rmax = min(ac, bc), max(ac, bc), min(ar, br), max(ar, br)
        tl, tr, bl = (cmin, rmax), (cmax, rmax), (cmin, rmin)
        if br - ar == ac - bc:  # the pets stand on TL and BR
            return ((self.bottom_open(tl) and self.right_open(bl)) or
                    (self.right_open(tl) and self.bottom_open(tr) and
                     (self.contain_pet(tr) or self.bottom_open(tl))))
        return ((self.right_open(bl) and self.bottom_open(tr)) or
                (self.bottom_open(tl) and self.right_open(tl) and
                 (self.contain_pet(tl) or self.bottom_open(tr))))

    def random_fill(self, rng):
        pets = {}
        for cell in self.cells():
            if not self.holds_pet_at_start(cell):
                continue
            placed = self.placed_pet(cell)
            pets[cell] = placed if placed else rng.randint(1, 5)
        return pets

    def find_hint(self, pets):
        """The game's greedy hint search: the first 3 x 3 window that builds a chain of three."""
        for r in range(self.height):
            for c in range(self.width):
                chain = []
                for dr in (-1, 0, 1):
                    for dc in (-1, 0, 1):
                        cell = (c + dc, r + dr)
                        if not self.on_board(*cell) or cell not in pets:
                            continue
                        if pets[cell] == FLOWER or self.chained(cell):
                            continue
                        self._offer(chain, cell, pets)
                if len(chain) >= 3:
                    return chain
        return []

    def _offer(self, chain, cell, pets):
        if not chain:
            chain.append(cell)
            return
        last = chain[-1]
        if pets[cell] != pets[last] or cell == last:
            return
        if abs(cell[0] - last[0]) > 1 or abs(cell[1] - last[1]) > 1 or not self.can_connect(cell, last):
            return
        if len(chain) == 1:
            chain.append(cell)
        elif chain[-2] == cell:
            chain.pop()
        elif cell not in chain:
            chain.append(cell)

    def hint_rate(self, fills, seed):
        """Share of random fills on which the hint search finds a chain of three."""
        rng = random.Random(seed)
        return sum(1 for _ in range(fills) if self.find_hint(self.random_fill(rng))) / fills

    def unreachable_cells(self):
        """Pet cells that no falling or sliding pet can ever reach once the temporary obstacles
        (stumps, chains, breakable barriers) are gone: they would stay empty for good."""
        holding = {cell for cell in self.cells() if self.contain_pet(cell, permanent=True)}
        fed = {(c, self.height - 1) for c in range(self.width) if (c, self.height - 1) in holding}
        changed = True
        while changed:
            changed = False
            for (c, r) in sorted(holding - fed):
                if self._fed_by_fall(c, r, fed) or self._fed_by_slide(c, r, fed):
                    fed.add((c, r))
                    changed = True
        return sorted(holding - fed)

    def _fed_by_fall(self, c, r, fed):
        s = (c, r + 1)
        while self.on_board(*s) and self.tile_null(s):
            s = (s[0], s[1] + 1)
        return self.on_board(*s) and s in fed and self.bottom_open(s, permanent=True)

    def _fed_by_slide(self, c, r, fed):
        above = (c, r + 1)
        left, right = (c - 1, r + 1), (c + 1, r + 1)
        if left in fed:
            below_left = (c - 1, r)
            if ((self.contain_pet(above, True) and self.bottom_open(above, True) and
                 self.right_open(left, True)) or
                    (self.on_board(*below_left) and self.right_open(below_left, True) and
                     self.contain_pet(below_left, True) and self.bottom_open(left, True))):
                return True
        if right in fed:
            below_right = (c + 1, r)
            if ((self.contain_pet(above, True) and self.bottom_open(above, True) and
                 self.right_open(above, True)) or
                    (self.right_open((c, r), True) and self.on_board(*below_right) and
                     self.contain_pet(below_right, True) and self.bottom_open(right, True))):
                return True
        return False

    def count(self, gid):
        return sum(1 for cell in self.cells() if self.has(cell, gid))
