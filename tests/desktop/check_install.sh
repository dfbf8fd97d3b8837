#!/usr/bin/env bash
# Installs the build folder $1 into a temporary prefix as `cmake --install`
# does for a user, then checks what a Linux desktop reads of it: the desktop
# entry and the AppStream metainfo validate, the icons are in the hicolor
# theme, and the command on the PATH reaches the program, which finds every
# library it links.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
entry=$prefix/share/applications/pellam.desktop
[ -f "$entry" ] || fail "no desktop entry at $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
grep -qx 'Exec=pellam %u' "$entry" || fail "the entry does not run 'pellam %u'"
for type in tel callto olvane nimbra; do
    grep -q "^MimeType=.*x-scheme-handler/$type;" "$entry" || fail "the entry does not handle $type:"
done
metainfo=$prefix/share/metainfo/example.orvik.Pellam.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
for size in 16 32 48 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/pellam.png" ] || fail "no ${size}px icon"
done

command=$prefix/bin/pellam
[ -L "$command" ] || fail "$command is not a link to the program"
program=$(readlink -f "$command")
[ "$program" = "$(readlink -f "$prefix")/lib/pellam/pellam" ] || fail "$command leads to $program"
for file in "$program" "$prefix"/lib/pellam/*.so; do
    missing=$(ldd "$file" | grep 'not found' || true)
    [ -z "$missing" ] || fail "$file misses libraries: $missing"
    case $(readelf -d "$file") in
        *build*) fail "$file still names the build folder" ;;
    esac
done
echo "installed into $prefix: entry, metainfo, icons and program check out"
