#!/usr/bin/env python3
"""Fails when a C or C++ source file of the tree is named in no CMake list.

The build names every source explicitly, so a new file that nobody adds to
a list is silently never compiled (and a new test never runs). A file
counts as listed when a CMakeLists.txt names it by its path from that
file's folder, or a cmake/*.cmake file by its path from the top.
    check_source_lists.py SOURCE_DIR
"""

import os
import re
import sys

SOURCE_FOLDERS = ("src", "tests", "fuzz", "bench", "tools")
SOURCE_ENDINGS = (".cpp", ".cc", ".c")


def cmake_words(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"#.*", "", f.read())
    return set(re.findall(r"[^\s()\"]+", text))


def listed_paths(top):
    """Every path named by a CMake file, as a path from the top."""
    named = set()
    for folder, _, files in os.walk(top):
        if os.path.relpath(folder, top).split(os.sep)[0].startswith(("build", ".")):
            continue
        for name in files:
            if name != "CMakeLists.txt" and not name.endswith(".cmake"):
                continue
            base = top if name.endswith(".cmake") else folder
            for word in cmake_words(os.path.join(folder, name)):
                word = word.replace("${CMAKE_SOURCE_DIR}/", "").replace("${PROJECT_SOURCE_DIR}/", "")
                named.add(os.path.normpath(os.path.relpath(os.path.join(base, word), top)))
    return named


def sources(top):
    for first in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(top, first)):
            for name in files:
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, name), top)


def main(argv):
    if len(argv) != 2:
        print("usage: check_source_lists.py SOURCE_DIR", file=sys.stderr)
        return 2
    top = os.path.abspath(argv[1])
    named = listed_paths(top)
    missing = sorted(s for s in sources(top) if os.path.normpath(s) not in named)
    for path in missing:
        print("%s is in no CMake list: add it to the list of its folder" % path)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
