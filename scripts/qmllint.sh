#!/usr/bin/env bash
# Lints every QML and JavaScript file of the program (the resource tree and
# the web views of ui/pc/Web) and of the tests; fails on any error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qmllint=$(command -v qmllint || echo /usr/lib/qt5/bin/qmllint)
mapfile -t files < <(find "$root/ui/resources" "$root/ui/pc/Web" "$root/tests" \
                          -name '*.qml' -o -name '*.js' | sort)
[ "${#files[@]}" -gt 0 ] || { echo "no QML files"; exit 0; }
"$qmllint" "${files[@]}"
echo "qmllint: ${#files[@]} files clean"
