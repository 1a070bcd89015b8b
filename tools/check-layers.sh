#!/usr/bin/python3
"""Checks that every folder of engine/ and src/ includes only folders below it.

    tools/check-layers.sh [ROOT]     (ROOT: the repository, by default the one holding this script)

Reads every #include "..." of the .h and .cpp files under ROOT/engine and ROOT/src. An include of
a folder on a higher level is an error. Folders on one level may include each other as long as
their includes make no cycle; every include on such a cycle is an error. A folder missing from the
order below is an error too, so a new folder gets its place on purpose. Each error names
file:line; the exit status is 1 when there is one. docs/layers.md explains the order."""
import os
import re
import sys

# From the top down; folders on one line share a level. A file's folder is its first folder under
# engine/ or src/ (engine/hosts/sdl/SdlHost.cpp is in engine/hosts); src/main.cpp is above them all.
LEVELS = [
    ["src"],
    ["src/shell"],
    ["src/game", "src/session", "src/map", "src/daily"],
    ["src/rules", "src/board", "src/economy"],
    ["src/progress", "src/online", "src/support"],
    ["engine/hosts"],
    ["engine/app"],
    ["engine/ui"],
    ["engine/nodes"],
    ["engine/render", "engine/formats", "engine/scene"],
    ["engine/platform"],
    ["engine/base"],
]
RANK = {folder: len(LEVELS) - i for i, level in enumerate(LEVELS) for folder in level}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path):
    """engine/<x> or src/<x> of a repository path; "src" for a file right in src/."""
    parts = path.split("/")
    if parts[0] not in ("engine", "src"):
        return None
    return parts[0] if len(parts) == 2 else parts[0] + "/" + parts[1]


def target_of(root, including, name):
    """The repository path an include names, or None when it is outside engine/ and src/ (a
    generated header)."""
    if name.startswith(("engine/", "src/")):
        return os.path.normpath(name)
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.exists(os.path.join(root, beside)) and folder_of(beside):
        return beside
    return None


def sources(root):
    for top in ("engine", "src"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def cycles(edges):
    """The strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.add(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(component)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    errors = []
    sideways = {}  # (from folder, to folder) -> ["file:line", ...] on one level
    unplaced = set()
    checked = 0
    for path in sources(root):
        here = folder_of(path)
        if here not in RANK:
            unplaced.add(here)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = target_of(root, path, match.group(1))
                there = folder_of(target) if target else None
                if not there or there == here:
                    continue
                checked += 1
                where = "%s:%d" % (path, number)
                if there not in RANK:
                    unplaced.add(there)
                elif RANK[there] > RANK[here]:
                    errors.append('%s: includes "%s": %s is above %s' % (where, match.group(1), there, here))
                elif RANK[there] == RANK[here]:
                    sideways.setdefault((here, there), []).append((where, match.group(1)))
    for component in cycles(sideways):
        names = ", ".join(sorted(component))
        for (a, b), places in sorted(sideways.items()):
            if a in component and b in component:
                for where, name in places:
                    errors.append('%s: includes "%s": %s are on one level and include each other in a cycle'
                                  % (where, name, names))
    for folder in sorted(unplaced):
        errors.append("%s: a folder the layer order does not place; give it its level in tools/check-layers.sh "
                      "and docs/layers.md" % folder)
    for error in errors:
        print(error)
    if errors:
        print("check-layers: %d include(s) against the layer order (docs/layers.md)" % len(errors))
        return 1
    print("check-layers: %d includes between folders, all downward or sideways without cycles" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
