#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the release, and starts the game. With a display
# ($DISPLAY or $WAYLAND_DISPLAY) it opens the window on the player's own data folder, which
# keeps the record between runs. With none it plays the tour script headless on a fresh data
# folder and writes its screenshots to a folder it prints. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target boltwise boltwise-tools
game=build/release/bin/boltwise
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
shots="$(mktemp -d "${TMPDIR:-/tmp}/boltwise-shots-XXXXXX")"
"$game" --headless --script resources/demo/tour.play --shots "$shots" --frame-stats "$@"
echo "No display: played resources/demo/tour.play headless; its screenshots are in $shots"
ls "$shots"
