#!/usr/bin/env bash
# The two small hosts of the README, examples/brighten.vbs and examples/host.exe, run as a user runs them: the user
# types a new value and presses OK, or presses Cancel. And the README shows their code as it is. Prints GoogleTest's
# lines, which scripts/test counts.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/dialog.sh"
source "$(dirname "$0")/filter.sh"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PICTURE=$WORK/gray.bmp
OUTPUT=$WORK/out.png

HOSTS=(BrightenVbs HostExe)

# use_host NAME: the window class of a host in CLASS, and the command that starts it in COMMAND.
use_host() {
    case $1 in
    BrightenVbs) CLASS=cscript.exe COMMAND=(cscript //nologo "$(windows_path "$ROOT/examples/brighten.vbs")") ;;
    HostExe) CLASS=host.exe COMMAND=("$(windows_path "$BUILD/windows/examples/host.exe")") ;;
    esac
}


# The colours of a picture, as "COUNT RRGGBB" with the colour of its first pixel.
colors() { identify -format '%k %[hex:p{0,0}]' "$1" 2>&1; }

# check TEST CLASS KEYS EXPECTED_OUTPUT EXPECTED_COLORS HOST...: one run of a host on the grey picture.
check() {
    local name=$1 class=$2 keys=$3 expected=$4 colors=$5 problems=() status=0 output
    shift 5
    echo "[ RUN      ] Examples.$name"
    rm -f "$OUTPUT"
    DIALOG_LOG=$WORK/host.log
    drive_dialog "$class" "" "$keys" "${WINE[@]}" "$@" "$(windows_path "$PICTURE")" "$(windows_path "$OUTPUT")" \
        2>"$WORK/driver.log" || status=$?
    output=$(tr -d '\r' <"$DIALOG_LOG")
    [[ -n $DIALOG_SHOWN ]] || problems+=("no dialog appeared")
    ((status == 0)) || problems+=("exit code $status")
    # A script host under Wine may end a failed script with code 0 and no word, so the whole output is checked.
    [[ $output == "$expected" ]] || problems+=("printed '$output', expected '$expected'")
    if [[ -n $colors ]]; then
        [[ $(colors "$OUTPUT") == "$colors" ]] || problems+=("saved $(colors "$OUTPUT"), expected $colors")
    else
        [[ ! -e $OUTPUT ]] || problems+=("saved a picture after Cancel")
    fi
    if ((${#problems[@]})); then
        printf '  %s\n' "${problems[@]}"
        sed 's/^/  /' "$WORK/driver.log"
        echo "[  FAILED  ] Examples.$name"
    else
        echo "[       OK ] Examples.$name"
    fi
}

# The code block of the README that follows the line that opens it.
readme_block() { awk -v fence="$1" '$0 == fence { inside = 1; next } inside && /^```$/ { exit } inside' "$ROOT/README.md"; }

readme_shows_their_code() {
    local script program problems=()
    script=$(readme_block '```vbscript')
    program=$(readme_block '```cpp')
    [[ $script == "$(cat "$ROOT/examples/brighten.vbs")" ]] || problems+=("the script is not examples/brighten.vbs")
    [[ -n $program && $(cat "$ROOT/examples/host.cpp") == *"$program"* ]] ||
        problems+=("the C++ is not a part of examples/host.cpp")
    ((${#problems[@]} == 0)) || printf '  %s\n' "${problems[@]}"
    ((${#problems[@]} == 0))
}

if wanted Examples.ReadmeShowsTheirCode; then
    echo "[ RUN      ] Examples.ReadmeShowsTheirCode"
    if readme_shows_their_code; then
        echo "[       OK ] Examples.ReadmeShowsTheirCode"
    else
        echo "[  FAILED  ] Examples.ReadmeShowsTheirCode"
    fi
fi

TESTS=(KeepsWhatTheUserTyped SavesNothingOnCancel)

any_wanted() {
    local name test
    for name in "${HOSTS[@]}"; do
        for test in "${TESTS[@]}"; do wanted "Examples.$name$test" && return 0; done
    done
    return 1
}
any_wanted || exit 0

start_wine_session
register_servers 2>/dev/null
# Brightness +50 % takes each channel half the way to white: 65 becomes 65 / 2 + 255 / 2 = 160.
convert -size 40x30 xc:'#414141' "BMP3:$PICTURE"
for name in "${HOSTS[@]}"; do
    use_host "$name"
    ! wanted "Examples.${name}KeepsWhatTheUserTyped" ||
        check "${name}KeepsWhatTheUserTyped" "$CLASS" "5 0 0 Return" \
            $'Change = 500\nSaved '"$(windows_path "$OUTPUT")" "1 A0A0A0" "${COMMAND[@]}"
    ! wanted "Examples.${name}SavesNothingOnCancel" ||
        check "${name}SavesNothingOnCancel" "$CLASS" Escape Cancelled "" "${COMMAND[@]}"
done
