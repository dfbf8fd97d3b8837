#!/usr/bin/env bash
# Lints every QML file of the resource tree; fails on any error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qmllint=$(command -v qmllint || echo /usr/lib/qt5/bin/qmllint)
mapfile -t files < <(find "$root/ui/resources" "$root/tests" -name '*.qml' | sort)
[ "${#files[@]}" -gt 0 ] || { echo "no QML files"; exit 0; }
"$qmllint" "${files[@]}"
echo "qmllint: ${#files[@]} files clean"
