#!/bin/sh
# Regenerates the program's images under ui/resources from the Tabler icon set
# (MIT). Needs npm and the Qt SVG development files; the build and CI use the
# committed images and need neither.
#   scripts/render-icons.sh [folder holding node_modules/@tabler/icons]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-}
if [ -z "$work" ]; then
    work=$(mktemp -d)
    (cd "$work" && npm install --no-save --silent @tabler/icons)
fi
icons="$work/node_modules/@tabler/icons"

build=$(mktemp -d)
# shellcheck disable=SC2046
g++ -std=c++17 -O2 -fPIC -o "$build/render_icons" "$root/scripts/icons/render_icons.cpp" \
    $(pkg-config --cflags --libs Qt5Gui Qt5Svg)
QT_QPA_PLATFORM=offscreen "$build/render_icons" "$icons/icons" "$root/scripts/icons/icon_map.tsv" \
    "$root/ui/resources"
cp "$icons/LICENSE" "$root/ui/resources/LICENSE.tabler-icons"
rm -rf "$build"
echo "images rendered from Tabler icons $(sed -n 's/.*"version": "\(.*\)".*/\1/p' "$icons/package.json")"

# The resource list of the images, so that a renamed icon is found at build time.
cd "$root/ui/resources"
{
    echo '<RCC>'
    echo '    <qresource prefix="/">'
    echo '        <file>png_color_groupings.json</file>'
    echo '        <file>loading_icon.gif</file>'
    echo '        <file>windows/MainWindow/avatarmask.svg</file>'
    echo '        <file>smileys/smileys.xml</file>'
    cut -f1 "$root/scripts/icons/icon_map.tsv" | grep -v '^#' | sort | sed 's|^\(.*\)$|        <file>\1</file>|'
    echo '    </qresource>'
    echo '</RCC>'
} > images.qrc
