#!/usr/bin/env python3
"""Checks the layer rule of src/ and keeps the header map of ARCHITECTURE.md.

The folders of src/ form layers in the order src/CMakeLists.txt adds them:
a file may include headers of its own folder and of the folders before it,
never of one after it. Outside src/shell no file names the frame.

  scripts/layers.py            check; exit status 1 with the faults listed
  scripts/layers.py --figures  print the structure figures
  scripts/layers.py --map      rewrite the header map in ARCHITECTURE.md
"""

import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
ARCHITECTURE = os.path.join(ROOT, "ARCHITECTURE.md")
MAP_BEGIN = "<!-- header map: scripts/layers.py --map -->"
MAP_END = "<!-- end of header map -->"
# The frame's own headers; only the shell includes them.
FRAME_HEADERS = ("shell/MDIFrame.h", "shell/OutputPane.h")
FRAME_NAME = re.compile(r"\b(FrameForm|TFrameForm)\b")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"', re.M)


def layer_order():
    text = open(os.path.join(SRC, "CMakeLists.txt"), encoding="utf-8").read()
    return re.findall(r"^add_subdirectory\((\w+)\)", text, re.M)


def source_files():
    for folder, _, names in os.walk(SRC):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, SRC).replace(os.sep, "/")


def read(rel):
    return open(os.path.join(SRC, rel), encoding="utf-8", errors="replace").read()


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r'"(\\.|[^"\\\n])*"', '""', text)


def includes(rel):
    return INCLUDE.findall(read(rel))


def component(rel):
    """A header and its sources are one component: folder/name."""
    folder = rel.split("/")[0]
    base = os.path.splitext(os.path.basename(rel))[0]
    return folder + "/" + base


def component_graph(files):
    graph = defaultdict(set)
    known = {component(f) for f in files}
    for f in files:
        for folder, header in includes(f):
            target = component(folder + "/" + header)
            if target in known and target != component(f):
                graph[component(f)].add(target)
    return graph


def strongly_connected(graph):
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            result.append(sorted(group))

    for v in list(graph):
        if v not in index:
            visit(v)
    return result


def folder_pairs(files):
    uses = defaultdict(set)
    for f in files:
        own = f.split("/")[0]
        for folder, _ in includes(f):
            if folder != own:
                uses[own].add(folder)
    return sorted({tuple(sorted((a, b))) for a in uses for b in uses[a] if a in uses.get(b, ())})


def faults(files, order):
    rank = {folder: i for i, folder in enumerate(order)}
    found = []
    for f in files:
        own = f.split("/")[0]
        if own not in rank:
            found.append(f"{f}: folder {own} is not in the layer order of src/CMakeLists.txt")
            continue
        for folder, header in includes(f):
            if folder in rank and rank[folder] > rank[own]:
                found.append(f"{f}: includes {folder}/{header}, a layer above {own}")
        if own != "shell" and FRAME_NAME.search(without_comments(read(f))):
            found.append(f"{f}: names the frame outside src/shell")
    for group in strongly_connected(component_graph(files)):
        if len({c.split("/")[0] for c in group}) > 1:
            found.append("components include each other across folders: " + ", ".join(group))
    return found


def frame_public_data_members():
    text = without_comments(read("shell/MDIFrame.h"))
    body = text[text.index("class TFrameForm"):]
    body = body[:body.index("\n};")]
    count, public = 0, False
    for line in body.splitlines():
        stripped = line.strip()
        if re.match(r"(public|protected|private)( slots)?:", stripped):
            public = stripped.startswith("public")
            continue
        if public and stripped.endswith(";") and "(" not in stripped and not stripped.startswith(
                ("using", "friend", "static constexpr", "Q_OBJECT")):
            count += stripped.count(",") + 1
    return count


def figures(files, order):
    graph = component_graph(files)
    crossing = [g for g in strongly_connected(graph) if len({c.split("/")[0] for c in g}) > 1]
    outside = [f for f in files if not f.startswith("shell/")]
    naming = [f for f in outside if FRAME_NAME.search(without_comments(read(f)))]
    including = [f for f in outside if any(folder + "/" + h in FRAME_HEADERS for folder, h in includes(f))]
    print(f"layers: {' < '.join(order)}")
    print(f"folder pairs that include each other: {len(folder_pairs(files))}")
    print(f"components in the largest circle that crosses folders: {max((len(g) for g in crossing), default=0)}")
    print(f"files outside src/shell naming FrameForm / including MDIFrame.h or OutputPane.h: "
          f"{len(naming)} / {len(including)}")
    print(f"public data members of the frame class: {frame_public_data_members()}")


def opening_comment(rel):
    lines = []
    for line in read(rel).splitlines():
        s = line.strip()
        if s.startswith("#pragma") or not s:
            if lines:
                break
            continue
        if not s.startswith("//"):
            break
        lines.append(s[2:].strip())
    text = " ".join(lines)
    first = re.split(r"(?<=[.:;])\s", text, maxsplit=1)[0] if text else "(no opening comment)"
    return first.rstrip(":;")


def header_map(files, order):
    rank = {folder: i for i, folder in enumerate(order)}
    headers = sorted((f for f in files if f.endswith(".h")), key=lambda f: (rank.get(f.split("/")[0], 99), f))
    out = [MAP_BEGIN, "", "| header | what it is |", "|---|---|"]
    out += [f"| `{h}` | {opening_comment(h).replace('|', '/')} |" for h in headers]
    out += ["", MAP_END]
    return "\n".join(out)


def current_map_section():
    text = open(ARCHITECTURE, encoding="utf-8").read()
    if MAP_BEGIN not in text or MAP_END not in text:
        return text, None
    start = text.index(MAP_BEGIN)
    end = text.index(MAP_END) + len(MAP_END)
    return text, (start, end)


def main():
    files = list(source_files())
    order = layer_order()
    if "--figures" in sys.argv:
        figures(files, order)
        return 0
    wanted = header_map(files, order)
    text, span = current_map_section()
    if "--map" in sys.argv:
        if span is None:
            text = text.rstrip() + "\n\n" + wanted + "\n"
        else:
            text = text[:span[0]] + wanted + text[span[1]:]
        open(ARCHITECTURE, "w", encoding="utf-8").write(text)
        return 0
    found = faults(files, order)
    if span is None or text[span[0]:span[1]] != wanted:
        found.append("ARCHITECTURE.md: the header map is out of date (run scripts/layers.py --map)")
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
