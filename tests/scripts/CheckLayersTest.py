#!/usr/bin/env python3
"""scripts/check-layers.py on small trees made for each case, and on the repository itself:
it reads what the CMake files link and refuses an include or a link that goes anywhere else."""

import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

REPO = pathlib.Path(__file__).resolve().parents[2]
CHECK = pathlib.Path(os.environ.get("CHECK_LAYERS", REPO / "scripts" / "check-layers.py"))

# Four layers and the two programs on top: puzzle and data both build on engine, but data
# does not link puzzle, so an include of puzzle/ from data/ is refused although puzzle comes
# first in the list.
TREE = {
    "CMakeLists.txt": """
        set(BOLTWISE_LAYERS
            engine   # the lowest
            puzzle
            data
            runner
            tools)
    """,
    "engine/CMakeLists.txt": """
        add_library(boltwise_engine Clock.cpp)
        boltwise_include_root(boltwise_engine engine)
    """,
    "engine/Clock.h": "#include <vector>\n",
    "engine/Clock.cpp": '#include "engine/Clock.h"\n',
    "engine/Expected.h": "#pragma once\n",
    "puzzle/CMakeLists.txt": """
        add_library(boltwise_puzzle Board.cpp)
        boltwise_include_root(boltwise_puzzle puzzle)
        target_link_libraries(boltwise_puzzle PUBLIC boltwise_engine)
    """,
    "puzzle/Board.h": '#include "engine/Expected.h"\n',
    "puzzle/Board.cpp": '#include "puzzle/Board.h"\n#include "engine/Clock.h"\n',
    "data/CMakeLists.txt": """
        set(DATA_SOURCES Database.cpp)
        add_library(boltwise_data ${DATA_SOURCES})
        boltwise_include_root(boltwise_data data)
        target_link_libraries(boltwise_data PUBLIC boltwise_engine)
    """,
    "data/Database.h": "#pragma once\n",
    "data/Database.cpp": '#include "data/Database.h"\n',
    "runner/CMakeLists.txt": """
        add_library(boltwise_runner Runner.cpp)
        boltwise_include_root(boltwise_runner runner)
        target_link_libraries(boltwise_runner PUBLIC boltwise_puzzle boltwise_data)
    """,
    "runner/Runner.h": '#include "puzzle/Board.h"\n',
    "runner/Runner.cpp": '#include "runner/Runner.h"\n#include "engine/Clock.h"\n',
    "tools/CMakeLists.txt": """
        add_library(boltwise_tools_lib AdsWorld.cpp)
        boltwise_include_root(boltwise_tools_lib tools)
        target_link_libraries(boltwise_tools_lib PUBLIC boltwise_runner)
        add_executable(boltwise-tools main.cpp)
        target_link_libraries(boltwise-tools PRIVATE boltwise_tools_lib)
    """,
    "tools/AdsWorld.h": "#pragma once\n",
    "tools/AdsWorld.cpp": '#include "tools/AdsWorld.h"\n',
    "tools/main.cpp": '#include "tools/AdsWorld.h"\n#include "runner/Runner.h"\n',
    "app/CMakeLists.txt": """
        add_library(boltwise_app_core Window.cpp)
        boltwise_include_root(boltwise_app_core app)
        target_link_libraries(boltwise_app_core PUBLIC boltwise_runner SDL2::SDL2)
    """,
    "app/core/Window.h": "#include <SDL.h>\n",
    "app/core/Window.cpp": '#include "app/core/Window.h"\n#include "runner/Runner.h"\n',
    "tests/CMakeLists.txt": """
        function(boltwise_test name)
            add_executable(${name} ${ARGN})
        endfunction()
        boltwise_test(anything Test.cpp)
    """,
    "tests/Test.cpp": '#include "app/core/Window.h"\n#include "tools/AdsWorld.h"\n',
}


class CheckLayers(unittest.TestCase):
    def run_on(self, changes=None):
        """The check's exit status and what it said, on TREE with `changes` (path: text, or
        path: None to remove the file)."""
        files = dict(TREE)
        files.update(changes or {})
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            for name, text in files.items():
                if text is None:
                    continue
                path = root / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(textwrap.dedent(text))
            subprocess.run(["git", "init", "-q", str(root)], check=True)
            done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True,
                                  text=True)
            return done.returncode, done.stderr

    def assertRefused(self, changes, *fragments):
        status, said = self.run_on(changes)
        self.assertEqual(status, 1, said)
        for fragment in fragments:
            self.assertIn(fragment, said)

    def test_a_tree_whose_includes_follow_its_links_passes(self):
        status, said = self.run_on()
        self.assertEqual((status, said), (0, ""))

    def test_a_file_of_tools_is_checked(self):
        # tools/ used to be listed among the programs that may include anything.
        self.assertRefused({"tools/AdsWorld.cpp": '#include "app/core/Window.h"\n'},
                           'tools/AdsWorld.cpp:1: boltwise_tools_lib includes "app/core/Window.h"'
                           " of boltwise_app_core, which it does not link")

    def test_an_earlier_layer_not_linked_is_refused(self):
        # The one straight order let data include puzzle, which comes before it.
        self.assertRefused({"data/Database.cpp": '#include "puzzle/Board.h"\n'},
                           'data/Database.cpp:1: boltwise_data includes "puzzle/Board.h" of '
                           "boltwise_puzzle, which it does not link")

    def test_a_header_no_target_compiles_is_checked_as_its_folders(self):
        self.assertRefused({"data/Record.h": '#pragma once\n#include "runner/Runner.h"\n'},
                           'data/Record.h:2: boltwise_data includes "runner/Runner.h"')

    def test_a_public_link_carries_its_headers_on_and_a_private_one_does_not(self):
        status, said = self.run_on({"tools/AdsWorld.cpp": '#include "puzzle/Board.h"\n'})
        self.assertEqual(status, 0, said)
        self.assertRefused({"app/CMakeLists.txt": """
                                add_library(boltwise_app_core Window.cpp)
                                target_link_libraries(boltwise_app_core PRIVATE boltwise_runner)
                                add_library(boltwise_app_more More.cpp)
                                target_link_libraries(boltwise_app_more PUBLIC boltwise_app_core)
                            """,
                            "app/More.cpp": '#include "runner/Runner.h"\n'},
                           'app/More.cpp:1: boltwise_app_more includes "runner/Runner.h"')

    def test_a_link_up_the_list_is_refused(self):
        self.assertRefused({"puzzle/CMakeLists.txt": """
                                add_library(boltwise_puzzle Board.cpp)
                                target_link_libraries(boltwise_puzzle PUBLIC boltwise_data)
                            """},
                           "puzzle/CMakeLists.txt: boltwise_puzzle (puzzle) links boltwise_data "
                           "of the later layer data")

    def test_the_programs_on_top_do_not_build_on_each_other(self):
        self.assertRefused({"app/CMakeLists.txt": """
                                add_library(boltwise_app_core Window.cpp)
                                target_link_libraries(boltwise_app_core PUBLIC boltwise_tools_lib)
                            """},
                           "app/CMakeLists.txt: boltwise_app_core (app) links boltwise_tools_lib "
                           "of tools/")

    def test_a_file_outside_every_layer_is_named(self):
        self.assertRefused({"stray/Thing.cpp": "int x;\n"},
                           "stray/Thing.cpp: neither in a layer")

    def test_the_repository_passes(self):
        done = subprocess.run([sys.executable, str(CHECK), str(REPO)], capture_output=True,
                              text=True)
        self.assertEqual((done.returncode, done.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
