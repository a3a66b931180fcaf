#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layer order is the BOLTWISE_LAYERS list of the top-level CMakeLists.txt, lowest first; a
file in one layer's folder may include its own layer and the ones before it. The programs
built on top of every layer (tests, tools, benchmarks, fuzz harnesses, the desktop app) may
include anything. The build enforces the same rule through the include roots, but only for
the headers a target actually compiles; this reads every tracked file, so a header no program
includes yet is checked too.

    scripts/check-layers.py [REPO]    exit 0 when every include points down, 1 otherwise
"""

import pathlib
import re
import subprocess
import sys

TOP_FOLDERS = ("tests", "tools", "bench", "fuzz", "app")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
LAYER_LIST = re.compile(r"set\(\s*BOLTWISE_LAYERS\s+([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def read_layers(cmake_lists):
    match = LAYER_LIST.search(cmake_lists.read_text())
    if not match:
        sys.exit(f"{cmake_lists}: no set(BOLTWISE_LAYERS ...) list to read the layer order from")
    lines = (line.split("#", 1)[0] for line in match.group(1).splitlines())
    return [word for line in lines for word in line.split()]


def tracked_sources(repo):
    listed = subprocess.run(["git", "-C", str(repo), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], check=True, capture_output=True, text=True)
    for name in listed.stdout.split("\0"):
        if name.endswith(SOURCE_SUFFIXES) and (repo / name).is_file():
            yield pathlib.PurePosixPath(name)


def violations(repo, layers):
    rank = {layer: i for i, layer in enumerate(layers)}
    for path in tracked_sources(repo):
        folder = path.parts[0] if len(path.parts) > 1 else ""
        if folder in TOP_FOLDERS:
            continue
        if folder not in rank:
            yield f"{path}: neither in a layer (BOLTWISE_LAYERS) nor in {', '.join(TOP_FOLDERS)}"
            continue
        text = (repo / path).read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            head = target.split("/", 1)[0] if "/" in target else ""
            line = text.count("\n", 0, match.start()) + 1
            if head in rank and rank[head] > rank[folder]:
                yield f"{path}:{line}: {folder} includes \"{target}\" of the higher layer {head}"
            elif head in TOP_FOLDERS and head not in rank:
                yield f"{path}:{line}: {folder} includes \"{target}\" from {head}/"


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    layers = read_layers(repo / "CMakeLists.txt")
    found = list(violations(repo, layers))
    for message in found:
        print(message, file=sys.stderr)
    if found:
        print(f"layer order (lowest first): {' '.join(layers)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
