#!/usr/bin/env bash
# The looks of every dialog on the displays that the Windows tests do not use: a palette display and a large font.
# Each display is one test; it passes when every looks test passes there. Prints GoogleTest's format for scripts/test.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/wine.sh"
source "$(dirname "$0")/filter.sh"
unset DISPLAY

# on_display NAME SCREEN DPI: the looks tests, on a virtual display of that size and depth, at that resolution.
on_display() {
    local name=$1 log status=0
    wanted "Displays.$name" || return 0
    log=$(mktemp)
    echo "[ RUN      ] Displays.$name"
    (
        export SCREEN=$2 DPI=$3
        start_wine_session
        cd "$BUILD" || exit
        WINEPATH=$(windows_path "$BIN") GTEST_FILTER='EveryDialog.LooksRight*' GTEST_COLOR=no \
            timeout --foreground --kill-after=10 900 "${WINE[@]}" "$BUILD/windows/tests/system_tests.exe" </dev/null
    ) >"$log" 2>&1 || status=$?
    if ((status == 0)); then
        echo "[       OK ] Displays.$name"
    else
        tr -d '\r' <"$log" | grep -a -v '^\[ *\(RUN\|OK\) *\]' | sed 's/^/    /'
        echo "[  FAILED  ] Displays.$name"
    fi
    rm -f "$log"
}

on_display PaletteAt96Dpi 1280x1024x8 96
on_display TrueColorAt144Dpi 1600x1200x24 144
