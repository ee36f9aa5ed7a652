#!/usr/bin/env bash
# The layers stand on each other one way: the core on Qt alone, the windows and the command line
# each on the core only, and the program's start on all of them. An include across that line
# fails here, before it grows into a dependency nobody chose.
# Usage: layers.sh SOURCE_DIR (the folder holding core/, cli/, ui/, app/)
set -euo pipefail
src="$1"
status=0
check() {
    local layer="$1" forbidden="$2" hits
    hits="$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+[\"<]($forbidden)/" "$src/$layer" || true)"
    if [[ -n "$hits" ]]; then
        echo "FAIL: $layer/ includes from a layer it must not stand on:" >&2
        echo "$hits" >&2
        status=1
    fi
}
check core 'ui|cli|app'
check ui 'cli|app'
check cli 'ui|app'
exit "$status"
