#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by scripts/run, scripts/test and scripts/package.
# The fonts are the stand-ins that draw the Windows faces cards name (core/render/face_resolver).
# qt6-tools-dev and qt6-l10n-tools build the translations (Qt6LinguistTools, lupdate, lrelease);
# qt6-translations-l10n holds Qt's own (qtbase_ru.qm: dialogs, buttons, context menus).
# libqpdf-dev states the print-shop PDF's trim and bleed boxes, which Qt's PDF writer cannot.
# hamradio-files installs the country file (cty.csv) the bureau's order reads.
VELTRANO_PACKAGES=(cmake g++ make qt6-base-dev qt6-image-formats-plugins libgl-dev fonts-liberation
                   fonts-dejavu-core fonts-dejavu-extra fonts-crosextra-carlito fonts-crosextra-caladea
                   fonts-comic-neue poppler-utils xvfb xauth librsvg2-bin glabels-data
                   qt6-tools-dev qt6-l10n-tools qt6-translations-l10n hamradio-files libqpdf-dev)
# Building the Debian package (dpkg-shlibdeps finds its library dependencies).
VELTRANO_PACKAGE_TOOLS=(dpkg-dev)
# Only the tests need these: the validators of the installed desktop files and of the package,
# a print queue that keeps what it is sent as PDF (tests/cups_print.sh), the time zones the
# sent-ADIF's UTC date is checked in (tests/test_sent_adif.cpp), Poppler's Qt binding that reads
# every output's words back (tests/test_conformance.cpp), and a window manager, real key presses
# and keyboard layouts on the X display (openbox, xdotool, x11-xkb-utils' setxkbmap).
VELTRANO_TEST_PACKAGES=("${VELTRANO_PACKAGE_TOOLS[@]}" desktop-file-utils appstream shared-mime-info lintian
                        cups-daemon cups-client cups-bsd printer-driver-cups-pdf tzdata pkgconf libpoppler-qt6-dev
                        openbox xdotool x11-xkb-utils)

# Installs the given packages where missing.
veltrano_install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

veltrano_install_deps() { veltrano_install_packages "${VELTRANO_PACKAGES[@]}"; }

# veltrano_build ROOT [BUILD_DIR [CMAKE_OPTION...]]
veltrano_build() {
    local src="$1" dir="${2:-$1/build}"
    shift $(( $# > 1 ? 2 : 1 ))
    cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
        cmake --build "$dir" -j "$(nproc)"
}
