#!/usr/bin/env bash
# The dialogs on a display of 256 colours: runs the tests that are skipped on any other display on a virtual one
# of 8 bits per pixel.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/wine.sh"

unset DISPLAY
SCREEN=1280x1024x8
start_wine_session
export WINEPATH=$(windows_path "$BIN")
cd "$BUILD" || exit
"${WINE[@]}" "$BUILD/windows/tests/framework_tests.exe" --gtest_filter='PaletteDisplay.*' </dev/null 2>&1 | tr -d '\r'
