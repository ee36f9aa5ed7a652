#!/usr/bin/env bash
# Runs the real-key test on its own X display (Xvfb) with a window manager (openbox), so that
# xdotool's keys and clicks take the way a user's do: the X server, the keymap, the window
# manager's focus. Skips (77) with the reason when one of them is missing.
#   test_real_keys.sh TEST_EXECUTABLE [QTEST_ARGS...]
set -u
# Inside the display: the window manager first, ready when it answers as one; then the test.
if [ "${1:-}" = "--inside" ]; then
    shift
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    ready=0
    for _ in $(seq 1 100); do
        if xdotool get_desktop >/dev/null 2>&1; then ready=1; break; fi
        sleep 0.1
    done
    if [ "$ready" -ne 1 ]; then
        echo "openbox did not start on $DISPLAY"
        kill "$wm" 2>/dev/null
        exit 1
    fi
    setxkbmap -layout us
    QT_QPA_PLATFORM=xcb "$@"
    status=$?
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    exit $status
fi

missing=()
for tool in xvfb-run Xvfb xauth openbox xdotool setxkbmap; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: real keys need ${missing[*]} (scripts/deps.sh installs them with the test packages)"
    exit 77
fi

exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" --inside "$@"
