#!/usr/bin/env bash
# The dialogs on a display of 256 colours: runs the tests that are skipped on any other display on a virtual one
# of 8 bits per pixel.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/wine.sh"
source "$(dirname "$0")/filter.sh"

unset DISPLAY
SCREEN=1280x1024x8
start_wine_session
export WINEPATH=$(windows_path "$BIN")
cd "$BUILD" || exit
PROGRAM=$BUILD/windows/tests/framework_tests.exe
# Those of the palette display's tests that the filter names, as GoogleTest lists them: a suite line, then its tests.
mapfile -t tests < <("${WINE[@]}" "$PROGRAM" --gtest_list_tests --gtest_filter='PaletteDisplay.*' </dev/null |
    tr -d '\r' | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
chosen=()
for test in "${tests[@]}"; do wanted "$test" && chosen+=("$test"); done
((${#chosen[@]})) || exit 0
"${WINE[@]}" "$PROGRAM" --gtest_filter="$(IFS=:; echo "${chosen[*]}")" </dev/null 2>&1 | tr -d '\r'
