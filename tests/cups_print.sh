#!/usr/bin/env bash
# Prints a composed sheet through a real CUPS queue (cups-pdf as the default printer) with the
# preview's "Печать" button; the test program checks the PDF that CUPS wrote. Starts cupsd when
# it is not running and stops what it started.
set -u
test_bin="$1"
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "starting cupsd and adding a queue needs root"
for tool in cupsd lpadmin lpstat pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (cups, cups-bsd, poppler-utils)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "printer-driver-cups-pdf is not installed"

queue=VeltranoTestPDF
started=""
old_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
cleanup() {
    lpadmin -x "$queue" 2>/dev/null
    [ -n "$old_default" ] && lpadmin -d "$old_default" 2>/dev/null
    [ -n "$started" ] && kill "$started" 2>/dev/null
}
trap cleanup EXIT

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    cupsd -f &
    started=$!
    for _ in $(seq 50); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.2; done
fi
lpstat -r 2>/dev/null | grep -q 'is running' || skip "cupsd did not start"
lpadmin -p "$queue" -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E || skip "could not add the cups-pdf queue"
lpadmin -d "$queue"

outdir=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n 1)
outdir=${outdir//\$\{HOME\}/$HOME}
outdir=${outdir:-$HOME/PDF}
mkdir -p "$outdir"
VELTRANO_CUPS_OUT="$outdir" QT_QPA_PLATFORM=offscreen "$test_bin"
