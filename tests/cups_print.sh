#!/usr/bin/env bash
# Prints a composed sheet through a real CUPS queue with the preview's "Печать" button; the test
# program checks the PDF the queue delivered. The queue takes the job as PDF, as a driverless
# printer does, and its backend keeps what it receives in a folder (a PostScript queue would turn
# every text into glyph drawings no program can read back). Starts cupsd when it is not running
# and removes what it set up.
set -u
test_bin="$1"
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "starting cupsd and adding a queue needs root"
for tool in cupsd lpadmin lpstat pdfinfo pdftoppm pdftotext; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (cups, cups-bsd, poppler-utils)"
done
# The page sizes and zero margins of the cups-pdf printer description.
base_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$base_ppd" ] || skip "printer-driver-cups-pdf is not installed"
backend_dir=$(cups-config --serverbin 2>/dev/null || echo /usr/lib/cups)/backend
[ -d "$backend_dir" ] || skip "no CUPS backend folder"

queue=VeltranoTestPDF
backend="$backend_dir/veltrano-test"
outdir=$(mktemp -d)
ppd=$(mktemp --suffix=.ppd)
started=""
old_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
cleanup() {
    lpadmin -x "$queue" 2>/dev/null
    [ -n "$old_default" ] && lpadmin -d "$old_default" 2>/dev/null
    [ -n "$started" ] && kill "$started" 2>/dev/null
    rm -rf "$backend" "$outdir" "$ppd"
}
trap cleanup EXIT

# Mode 0700: cupsd runs it as root, so it may write into the test's folder.
cat >"$backend" <<'BACKEND'
#!/bin/sh
# Keeps each job's data as job-N.pdf in the folder the device URI names.
if [ $# -eq 0 ]; then echo 'direct veltrano-test "Unknown" "Veltrano print test"'; exit 0; fi
dir=${DEVICE_URI#veltrano-test:}
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$dir/job-$1.part" && mv "$dir/job-$1.part" "$dir/job-$1.pdf"
BACKEND
chmod 0700 "$backend"
sed 's|^\*% cupsFilter:.*|*cupsFilter2: "application/pdf application/pdf 0 -"|' "$base_ppd" >"$ppd"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    cupsd -f &
    started=$!
    for _ in $(seq 50); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.2; done
fi
lpstat -r 2>/dev/null | grep -q 'is running' || skip "cupsd did not start"
lpadmin -p "$queue" -v "veltrano-test:$outdir" -P "$ppd" -E 2>/dev/null || skip "could not add the test queue"
lpadmin -d "$queue"

VELTRANO_CUPS_OUT="$outdir" QT_QPA_PLATFORM=offscreen "$test_bin"
