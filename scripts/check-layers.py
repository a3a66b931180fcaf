#!/usr/bin/env python3
"""Fails when a file includes a header its target does not link, or a library links up.

CMake's own graph is the rule: a file may include the headers of its own target and of the
targets that target links, directly or through their public links; nothing else. This reads
the CMake files as text, as CI runs it before anything is configured:

- add_library, add_executable and target_sources: which target compiles which file. A header
  belongs to the target of its .cpp twin, else to the target(s) of the other sources in its
  folder, else to the lowest target of the nearest CMakeLists.txt above it;
- target_link_libraries: what each target links, and which links are public;
- boltwise_include_root: the folder whose headers a target sees as a whole (a header of tests/,
  whose programs this does not read, is visible only that way);
- BOLTWISE_LAYERS in the top-level CMakeLists.txt: a library may link only libraries of its own
  layer or of the layers before it. The programs on top, tools/ and app/, come after every
  layer side by side: neither links the other's libraries. bench/ comes after them all.

The build enforces the include rule through the include roots only for the headers a target
compiles, and only per folder (app/'s parts share one root); this reads every tracked file, so
a header no program includes yet is checked too. tests/ and fuzz/ hold programs made by helper
functions, each linking what it tests; their files are not checked here, as every one of them
is compiled.

    scripts/check-layers.py [REPO]    exit 0 when every include and link points down, 1 otherwise
"""

import pathlib
import posixpath
import re
import subprocess
import sys

# Programs on top of every layer, side by side: each may link any layer, none another's library.
TOP_FOLDERS = ("tools", "app")
# The benchmarks, above them all: they time parts of any program.
BENCH_FOLDER = "bench"
# Programs made by helper functions; their files are not checked.
UNCHECKED_FOLDERS = ("tests", "fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
TWIN_SUFFIXES = (".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
COMMAND = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(")
VARIABLE = re.compile(r"\$\{([A-Za-z0-9_]+)\}")
LIBRARY_KINDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "EXCLUDE_FROM_ALL"}
EXECUTABLE_KINDS = {"WIN32", "MACOSX_BUNDLE", "EXCLUDE_FROM_ALL"}
SCOPES = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
PUBLIC_SCOPES = {"PUBLIC", "INTERFACE", "LINK_PUBLIC"}


class Target:
    def __init__(self, name, cmake_file, kind):
        self.name = name
        self.cmake_file = cmake_file  # repository-relative path of the file that makes it
        self.kind = kind  # "library" or "executable"
        self.sources = set()
        self.links = []  # (name, public) in the order written
        self.roots = set()  # folders whose headers it exposes through boltwise_include_root

    @property
    def folder(self):
        return posixpath.dirname(self.cmake_file)


def strip_comments(text):
    """The CMake text without its # comments (a # inside a quoted argument stays)."""
    out = []
    for line in text.splitlines():
        quoted = False
        for i, c in enumerate(line):
            if c == '"':
                quoted = not quoted
            elif c == "#" and not quoted:
                line = line[:i]
                break
        out.append(line)
    return "\n".join(out)


def commands(text):
    """Every command of a CMake text as (name, [arguments]), in order."""
    text = strip_comments(text)
    at = 0
    while True:
        match = COMMAND.search(text, at)
        if not match:
            return
        depth, quoted, i = 1, False, match.end()
        while i < len(text) and depth:
            c = text[i]
            if c == '"':
                quoted = not quoted
            elif not quoted:
                depth += {"(": 1, ")": -1}.get(c, 0)
            i += 1
        body = text[match.end():i - 1]
        arguments = [a[1:-1] if a.startswith('"') else a
                     for a in re.findall(r'"[^"]*"|[^\s()]+', body)]
        yield match.group(1).lower(), arguments
        at = i


def expand(words, variables):
    """The words with ${VAR} replaced; a word that is one list variable becomes its items."""
    out = []
    for word in words:
        whole = VARIABLE.fullmatch(word)
        if whole and isinstance(variables.get(whole.group(1)), list):
            out.extend(variables[whole.group(1)])
        else:
            out.append(VARIABLE.sub(lambda m: " ".join(variables[m.group(1)])
                                    if isinstance(variables.get(m.group(1)), list)
                                    else variables.get(m.group(1), m.group(0)), word))
    return out


class Graph:
    def __init__(self, repo):
        self.repo = repo
        self.targets = {}
        self.lists_with_targets = set()  # folders whose CMakeLists.txt makes targets
        self.visible_cache = {}

    def read(self, cmake_file):
        folder = posixpath.dirname(cmake_file)
        variables = {"PROJECT_SOURCE_DIR": str(self.repo),
                     "CMAKE_SOURCE_DIR": str(self.repo),
                     "CMAKE_CURRENT_SOURCE_DIR": str(self.repo / folder)}
        self.read_commands(cmake_file, folder, variables)

    def read_commands(self, cmake_file, folder, variables):
        skipping = 0  # inside a function or macro definition
        for name, arguments in commands((self.repo / cmake_file).read_text(errors="replace")):
            if name in ("function", "macro"):
                skipping += 1
                continue
            if name in ("endfunction", "endmacro"):
                skipping -= 1
                continue
            if skipping or not arguments:
                continue
            head, *rest = expand(arguments, variables)
            if name == "set":
                variables[head] = rest
            elif name == "include":
                included = posixpath.normpath(posixpath.join(posixpath.dirname(cmake_file), head))
                if (self.repo / included).is_file():
                    self.read_commands(included, folder, variables)
            elif name in ("add_library", "add_executable"):
                if "IMPORTED" in rest or "ALIAS" in rest:
                    continue
                library = name == "add_library"
                target = Target(head, posixpath.join(folder, "CMakeLists.txt") if folder
                                else "CMakeLists.txt", "library" if library else "executable")
                self.targets[head] = target
                self.lists_with_targets.add(folder)
                kinds = LIBRARY_KINDS if library else EXECUTABLE_KINDS
                self.add_sources(target, folder, [w for w in rest if w not in kinds])
            elif name == "target_sources" and head in self.targets:
                self.add_sources(self.targets[head], folder, [w for w in rest if w not in SCOPES])
            elif name == "target_link_libraries" and head in self.targets:
                public = True
                for word in rest:
                    if word in SCOPES:
                        public = word in PUBLIC_SCOPES
                    elif not word.startswith("$<"):
                        self.targets[head].links.append((word, public))
            elif name == "boltwise_include_root" and head in self.targets and rest:
                self.targets[head].roots.add(rest[0])

    def add_sources(self, target, folder, words):
        for word in words:
            path = pathlib.Path(word)
            path = path if path.is_absolute() else self.repo / folder / path
            try:
                relative = path.resolve().relative_to(self.repo)
            except ValueError:
                continue  # a file outside the repository (a system backend)
            target.sources.add(relative.as_posix())

    def visible(self, name):
        """The targets whose headers `name` sees: itself, what it links, and their public
        links onwards."""
        if name in self.visible_cache:
            return self.visible_cache[name]
        found = {name}
        pending = [link for link, _ in self.targets[name].links if link in self.targets]
        while pending:
            link = pending.pop()
            if link not in found:
                found.add(link)
                pending.extend(onward for onward, public in self.targets[link].links
                               if public and onward in self.targets)
        self.visible_cache[name] = found
        return found

    def lowest(self, names):
        """Of several targets, the ones that link none of the others."""
        return {n for n in names
                if not any(o != n and o in self.visible(n) for o in names)} or set(names)


def tracked_sources(repo):
    listed = subprocess.run(["git", "-C", str(repo), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], check=True, capture_output=True, text=True)
    return sorted(name for name in listed.stdout.split("\0")
                  if name.endswith(SOURCE_SUFFIXES) and (repo / name).is_file())


def read_layers(repo):
    text = strip_comments((repo / "CMakeLists.txt").read_text())
    for name, arguments in commands(text):
        if name == "set" and arguments and arguments[0] == "BOLTWISE_LAYERS":
            return arguments[1:]
    sys.exit(f"{repo / 'CMakeLists.txt'}: no set(BOLTWISE_LAYERS ...) list to read the order from")


def owners_of(files, graph):
    """Each file's targets: those that compile it, else as the module docstring says."""
    compiled = {}
    for target in graph.targets.values():
        for source in target.sources:
            compiled.setdefault(source, set()).add(target.name)
    by_folder = {}
    for source, names in compiled.items():
        by_folder.setdefault(posixpath.dirname(source), set()).update(names)
    owners = {}
    for path in files:
        stem, folder = posixpath.splitext(path)[0], posixpath.dirname(path)
        twins = set().union(*(compiled.get(stem + s, set()) for s in TWIN_SUFFIXES))
        if path in compiled:
            owners[path] = compiled[path]
        elif twins:
            owners[path] = twins
        elif folder in by_folder:
            owners[path] = graph.lowest(by_folder[folder])
        else:
            for above in ancestors(folder):
                if above in graph.lists_with_targets:
                    made = {t.name for t in graph.targets.values() if t.folder == above}
                    owners[path] = graph.lowest(made)
                    break
    return owners


def ancestors(folder):
    while folder:
        yield folder
        folder = posixpath.dirname(folder)


def violations(repo, layers):
    graph = Graph(repo)
    for name in sorted(subprocess.run(
            ["git", "-C", str(repo), "ls-files", "-z", "--cached", "--others", "--exclude-standard",
             "--", "CMakeLists.txt", "*/CMakeLists.txt"],
            check=True, capture_output=True, text=True).stdout.split("\0")):
        if name and (repo / name).is_file() and name.split("/", 1)[0] not in UNCHECKED_FOLDERS:
            graph.read(name)

    rank = {layer: i for i, layer in enumerate(layers) if layer not in TOP_FOLDERS}
    for folder in TOP_FOLDERS:
        rank[folder] = len(layers)
    rank[BENCH_FOLDER] = len(layers) + 1
    for layer in layers:
        if not (repo / layer / "CMakeLists.txt").is_file():
            yield f"CMakeLists.txt: the layer {layer} has no {layer}/CMakeLists.txt"

    def layer_of(target):
        return target.cmake_file.split("/", 1)[0] if "/" in target.cmake_file else ""

    for target in sorted(graph.targets.values(), key=lambda t: t.name):
        mine = layer_of(target)
        if mine not in rank:
            continue
        for link, _ in target.links:
            if link in graph.targets:
                theirs = layer_of(graph.targets[link])
                if theirs not in rank:
                    yield (f"{target.cmake_file}: {target.name} links {link}, which is made "
                           f"in {theirs}/, no layer")
                elif rank[theirs] > rank[mine]:
                    yield (f"{target.cmake_file}: {target.name} ({mine}) links {link} of the "
                           f"later layer {theirs}")
                elif theirs != mine and mine in TOP_FOLDERS and theirs in TOP_FOLDERS:
                    yield (f"{target.cmake_file}: {target.name} ({mine}) links {link} of "
                           f"{theirs}/: the programs on top build on the layers, not on "
                           f"each other")

    every_file = tracked_sources(repo)
    # Every tracked file's targets, for the headers the includes name, checked or not.
    owners = owners_of(every_file, graph)
    files = [f for f in every_file if f.split("/", 1)[0] not in UNCHECKED_FOLDERS]
    every_file = set(every_file)
    visible = {name: graph.visible(name) for name in graph.targets}

    for path in files:
        folder = path.split("/", 1)[0] if "/" in path else ""
        if folder not in rank:
            yield (f"{path}: neither in a layer (BOLTWISE_LAYERS) nor in "
                   f"{', '.join(TOP_FOLDERS + (BENCH_FOLDER,))}")
            continue
        mine = owners.get(path)
        if not mine:
            yield f"{path}: no CMake target compiles it or a file beside it"
            continue
        text = (repo / path).read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            if included not in every_file:
                beside = posixpath.normpath(posixpath.join(posixpath.dirname(path), included))
                if beside not in every_file:
                    continue  # a system or third-party header
                included = beside
            line = text.count("\n", 0, match.start()) + 1
            theirs = owners.get(included, set())
            root = included.split("/", 1)[0]
            for target in sorted(mine):
                if theirs & visible[target]:
                    continue
                if not theirs and any(root in graph.targets[t].roots for t in visible[target]):
                    continue
                owner = ", ".join(sorted(theirs)) if theirs else f"the {root}/ folder"
                yield (f"{path}:{line}: {target} includes \"{match.group(1)}\" of {owner}, "
                       f"which it does not link")


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    layers = read_layers(repo)
    found = list(violations(repo, layers))
    for message in found:
        print(message, file=sys.stderr)
    if found:
        order = " ".join(layer for layer in layers if layer not in TOP_FOLDERS)
        print(f"layer order (lowest first): {order}, then side by side "
              f"{' and '.join(TOP_FOLDERS)}, then {BENCH_FOLDER}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
