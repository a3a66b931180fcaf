#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs the game headless: level 1 played from a
# fresh data folder by the shipped demo script, one JSON line per step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
data="$(mktemp -d "${TMPDIR:-/tmp}/boltwise-run-XXXXXX")"
trap 'rm -rf "$data"' EXIT
build/release/bin/boltwise-tools play --data-dir "$data" "$@" resources/demo/level1.play
