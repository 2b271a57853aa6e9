#!/usr/bin/env bash
# The install as a C++ programmer outside this tree meets it: `cmake --install` gives a folder of the deliverable, the
# headers and the type libraries, from which examples/host.cpp builds alone and runs the servers registered from that
# folder. Prints GoogleTest's lines, which scripts/test counts.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/dialog.sh"
source "$(dirname "$0")/filter.sh"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
NAME=Install.AProgramBuiltFromTheInstalledFolderRunsItsServers

wanted "$NAME" || exit 0
echo "[ RUN      ] $NAME"
problems=()
INSTALLED=$WORK/installed
cmake --install "$BUILD/windows" --prefix "$INSTALLED" >"$WORK/install.log" 2>&1 || problems+=("the install failed")

listing() { (cd "$1" && find . -type f | sort); }
expected=$(
    listing "$BIN" | sed 's|^\./|./bin/|'
    printf '%s\n' ./include/mvcompanion.h ./include/mvrasterdlgclr.h ./include/mvrasterkrndlg.h \
        ./include/mvrasterproc.h ./include/resources/dialog_constants.h ./lib/mvcompanion.tlb ./lib/mvrasterdlgclr.tlb
)
expected=$(sort <<<"$expected")
[[ $(listing "$INSTALLED") == "$expected" ]] ||
    problems+=("the installed files are"$'\n'"$(listing "$INSTALLED")"$'\n'"  expected"$'\n'"$expected")

# Nothing of the tree but the installed folder, and Windows' own libraries.
mkdir "$WORK/elsewhere"
cp "$ROOT/examples/host.cpp" "$WORK/elsewhere/"
i686-w64-mingw32-g++-posix -std=c++20 -static -municode -I "$INSTALLED/include" "$WORK/elsewhere/host.cpp" \
    -o "$WORK/elsewhere/host.exe" -lole32 -loleaut32 -luuid >"$WORK/compile.log" 2>&1 ||
    problems+=("host.cpp does not build from the installed headers: $(cat "$WORK/compile.log")")

if ((${#problems[@]} == 0)); then
    start_wine_session
    for dll in mvcompanion.dll mvrasterdlgclr.dll; do
        in_boot_log "${WINE[@]}" regsvr32 /s "$(windows_path "$INSTALLED/bin/$dll")" ||
            problems+=("$dll does not register from the installed folder")
    done
    convert -size 40x30 xc:'#414141' "BMP3:$WORK/gray.bmp"
    DIALOG_LOG=$WORK/host.log
    status=0
    drive_dialog host.exe "" "5 0 0 Return" "${WINE[@]}" "$(windows_path "$WORK/elsewhere/host.exe")" \
        "$(windows_path "$WORK/gray.bmp")" "$(windows_path "$WORK/out.png")" 2>"$WORK/driver.log" || status=$?
    output=$(tr -d '\r' <"$DIALOG_LOG")
    [[ $status == 0 && $output == "Change = 500"* && -f $WORK/out.png ]] ||
        problems+=("the host ended with code $status and printed '$output'")
    # The other tests find the servers of the build folder.
    register_servers 2>/dev/null
fi

if ((${#problems[@]})); then
    printf '  %s\n' "${problems[@]}"
    echo "[  FAILED  ] $NAME"
else
    echo "[       OK ] $NAME"
fi
