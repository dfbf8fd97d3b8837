#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as the repository's
# .clang-format says; prints the places that are not and fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find bench platform tests ui -name '*.cpp' -o -name '*.h' | sort)
fi
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} C++ files formatted"
