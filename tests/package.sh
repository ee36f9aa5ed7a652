#!/usr/bin/env bash
# Builds the Debian package from this build tree, runs lintian on it (no error allowed; the
# warnings are printed), then unpacks it into a temporary folder and starts the program from
# there without a display: it reports per-user folders and finds its own icon and desktop entry.
# Usage: package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build="$1"
id="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/veltrano_"$version"_*.deb)
[ -f "${debs[0]}" ] || { ls "$work/out"; fail "no veltrano_${version}_*.deb"; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for need in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
    [[ "$depends" == *"$need"* ]] || fail "Depends lacks $need"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
echo "Recommends: $recommends"
for want in fonts-dejavu-extra fonts-crosextra-carlito fonts-crosextra-caladea fonts-comic-neue; do
    [[ "$recommends" == *"$want"* ]] || fail "Recommends lacks $want (a stand-in of the face table)"
done

# lintian exits non-zero on an error tag, or when it could not check the package at all.
rc=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || rc=$?
cat "$work/lintian.txt"
[ "$rc" -eq 0 ] || fail "lintian (exit $rc)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
before="$(cd "$root" && find . -printf '%p %s\n' | sort)"
mkdir "$work/home"
# Its English lines are read below: an English locale.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_DIRS \
       -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 \
       HOME="$work/home" QT_QPA_PLATFORM=offscreen "$root/usr/bin/veltrano" --version)"
echo "$out"
expect() { grep -qxF "$1" <<<"$out" || fail "--version does not say: $1"; }
expect "Veltrano $version"
expect "folders: per user"
expect "settings: $work/home/.config/Veltrano/opt.opt"
expect "temporary sheet: $work/home/.cache/Veltrano/veltrano.bmp"
expect "desktop entry: $root/usr/share/applications/$id.desktop"
expect "icon: $root/usr/share/icons/hicolor/scalable/apps/$id.svg"
[ "$before" = "$(cd "$root" && find . -printf '%p %s\n' | sort)" ] || fail "the unpacked tree was written to"
[ -z "$(ls -A "$work/home")" ] || fail "--version wrote into HOME"
echo "package: all checks passed"
