#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands under share/ with the
# desktop's own tools: the menu entry, the AppStream metainfo, the .qso MIME type and the icons.
# Usage: installed_files.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"
id="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
for f in "bin/veltrano" "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/mime/packages/$id.xml" "share/icons/hicolor/scalable/apps/$id.svg" \
         "share/man/man1/veltrano.1.gz" "share/doc/veltrano/copyright" "share/doc/veltrano/changelog.gz"; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done

# Errors and warnings fail; hints and pedantic notes are shown.
out="$(desktop-file-validate "$share/applications/$id.desktop" 2>&1)" || fail "desktop-file-validate: $out"
echo "desktop-file-validate: ${out:-clean}"
grep -qE "(error|warning):" <<<"$out" && fail "desktop-file-validate warns"
out="$(appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" 2>&1)" ||
    fail "appstreamcli validate: $out"
echo "appstreamcli validate: $out"
grep -qE "^[EW]: " <<<"$out" && fail "appstreamcli warns"

# The install refreshed the prefix's MIME and desktop databases itself (no trigger runs for a
# prefix of one's own); shared-mime-info maps *.qso to the project type.
[ -f "$share/mime/globs2" ] || fail "the install did not refresh the MIME database"
[ -f "$share/applications/mimeinfo.cache" ] || fail "the install did not refresh the desktop database"
grep -qx "50:application/x-veltrano-project:\*\.qso" "$share/mime/globs2" || fail "no *.qso glob in globs2"
grep -q "^application/x-veltrano-project text/plain$" "$share/mime/subclasses" || fail "not a text/plain subclass"

# Every PNG icon has the size its folder names (width and height from the PNG header).
pngs=0
for png in "$share"/icons/hicolor/*x*/apps/"$id".png; do
    [ -f "$png" ] || continue
    size="$(basename "$(dirname "$(dirname "$png")")")"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "${w}x${h}" = "$size" ] || fail "$png is ${w}x${h}"
    pngs=$((pngs + 1))
done
[ "$pngs" -ge 5 ] || fail "only $pngs PNG icon sizes installed"

# The entry starts the installed program, the type and icon names agree across the files.
grep -qx "Exec=veltrano %f" "$share/applications/$id.desktop" || fail "Exec"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "Icon"
grep -qx "StartupWMClass=Veltrano" "$share/applications/$id.desktop" || fail "StartupWMClass"
grep -qx "MimeType=application/x-veltrano-project;" "$share/applications/$id.desktop" || fail "MimeType"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" || fail "launchable"
echo "installed files: all checks passed"
