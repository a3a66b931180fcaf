#!/usr/bin/env bash
# Fails, naming each place, when a C++ file is not formatted as .clang-format says. Covers the
# tracked files and the new ones git does not ignore. `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.h' '*.cpp')
printf '%s\0' "${files[@]}" | xargs -0 -n 200 clang-format --dry-run --Werror
echo "format: ${#files[@]} files as .clang-format says"
