#!/usr/bin/env python3
"""Fails when a layer reaches above itself, by an #include or by a link.

The code is built in layers, each a folder under src/ (and a CMake
target): a layer may include the headers of, and link, only itself and
the layers it stands on, as USES says. Includes are read from the sources;
links from the file the build writes (link_graph.txt in the build folder:
each target of the project and the libraries it links).
    check_layers.py SOURCE_DIR [LINK_GRAPH]
"""

import os
import re
import sys

# Who may use whom: each layer, a folder under src/, and the folders whose
# headers it may include. A file belongs to the longest folder that names
# it (src/platform/sdl/ is the window backend, not the platform core).
USES = {
    "format": set(),
    "platform": {"format"},
    "platform/headless": {"format", "platform"},
    "platform/sdl": {"format", "platform"},
    "store": {"format", "platform"},
    "editor": {"format", "platform", "store"},
    "ui": {"format", "platform", "store", "editor"},
    "app": {"format", "platform", "store", "editor", "ui"},
    # fonlib's rooms, from the bottom: what it writes and the helpers every
    # room shares, the libraries it reads, the fonts glyphs come from and
    # the forms they go out in (side by side, neither using the other), the
    # subcommands, and at the top the dispatcher beside main.
    "fonlib/output": {"format"},
    "fonlib/library": {"format", "fonlib/output"},
    "fonlib/sources": {"format", "fonlib/output", "fonlib/library"},
    "fonlib/exports": {"format", "fonlib/output", "fonlib/library"},
    "fonlib/commands": {"format", "fonlib/output", "fonlib/library", "fonlib/sources", "fonlib/exports"},
    "fonlib": {"format", "fonlib/output", "fonlib/library", "fonlib/sources", "fonlib/exports",
               "fonlib/commands"},
}
# Files with rules of their own: the table generator, and fonedit's entry,
# the one file of the program that picks a backend.
FILE_USES = {
    "tools/unifont_table_gen.cpp": {"format"},
    "src/app/main.cpp": USES["app"] | {"app", "platform/headless", "platform/sdl"},
}
# Targets and the targets of the project they may link, directly or not.
LINKS = {
    "format": set(),
    "unifont_table_gen": {"format"},
    "platform": {"format"},
    "platform_headless": {"platform", "format"},
    "platform_sdl": {"platform", "format"},
    # The window module finds the platform in the program that loads it.
    "fonedit_window": set(),
    "store": {"platform", "format"},
    "editor": {"store", "platform", "format"},
    "ui": {"editor", "store", "platform", "format"},
    "app": {"ui", "editor", "store", "platform", "format"},
    "fonedit": {"app", "ui", "editor", "store", "platform", "platform_headless", "format"},
    "fonlib_lib": {"format"},
    "fonlib": {"fonlib_lib", "format"},
}
# Linked by every target, above and below.
LINKED_BY_ALL = {"fonedit_warnings"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]*)"', re.MULTILINE)


def layer_of(path):
    """The layer a path under src/ (or an include's path) belongs to, or None."""
    best = None
    for layer in USES:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def checked_files(top):
    """Each source of a layer, with the layers it may include."""
    for root, _, files in os.walk(os.path.join(top, "src")):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.relpath(os.path.join(root, name), top)
            if path in FILE_USES:
                continue
            layer = layer_of(os.path.relpath(path, "src"))
            if layer is not None:
                yield path, USES[layer] | {layer}
    for path, uses in FILE_USES.items():
        if os.path.exists(os.path.join(top, path)):
            yield path, uses


def include_faults(top):
    faults = []
    for path, allowed in checked_files(top):
        with open(os.path.join(top, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for included in INCLUDE.findall(text):
            layer = layer_of(included)
            if layer is not None and layer not in allowed:
                faults.append("%s includes %s, a header of src/%s/, which it may not use" % (path, included, layer))
    return faults


def link_faults(graph_path):
    graph = {}
    with open(graph_path, encoding="utf-8") as f:
        for line in f:
            target, _, libraries = line.strip().partition(":")
            if target:
                graph[target] = [lib for lib in libraries.strip().split(";") if lib]
    faults = []
    for target, allowed in LINKS.items():
        if target not in graph:
            faults.append("%s is not in %s" % (target, graph_path))
            continue
        reached, todo = set(), list(graph[target])
        while todo:
            lib = todo.pop()
            if lib in reached or lib not in graph:
                continue  # a system library, or one already seen
            reached.add(lib)
            todo.extend(graph[lib])
        for lib in sorted(reached - allowed - LINKED_BY_ALL - {target}):
            faults.append("%s links %s, which it may not use" % (target, lib))
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        print("usage: check_layers.py SOURCE_DIR [LINK_GRAPH]", file=sys.stderr)
        return 2
    faults = include_faults(argv[1])
    if len(argv) == 3:
        faults += link_faults(argv[2])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
