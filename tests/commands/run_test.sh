#!/usr/bin/env bash
# scripts/run as a person meets it, with no display: the main road, Window Level on a deep picture of few levels, an
# unknown dialog, and pictures it cannot read.
# Prints its results in GoogleTest's format, which scripts/test counts.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/tests/commands/filter.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
unset DISPLAY

# check NAME COMMAND...: one test; the command prints why it failed.
check() {
    local name=$1
    shift
    wanted "Run.$name" || return 0
    echo "[ RUN      ] Run.$name"
    if "$@"; then echo "[       OK ] Run.$name"; else echo "[  FAILED  ] Run.$name"; fi
}

# run ARG...: scripts/run, its output in $WORK/out and its exit code in $status.
run() {
    status=0
    "$ROOT/scripts/run" "$@" >"$WORK/out" 2>&1 || status=$?
}

fail() {
    echo "$*"
    sed 's/^/    /' "$WORK/out"
    return 1
}

mean() { convert "$1" -colorspace gray -format '%[fx:mean]' info:; }

opens_brightness_on_the_sample() {
    run
    ((status == 0)) || fail "exit code $status" || return
    grep -q '^ *Change = 250$' "$WORK/out" || fail "the chosen value is not printed" || return
    local screenshot output
    screenshot=$(sed -n 's/^The dialog as it opened: //p' "$WORK/out")
    output=$(sed -n 's/^The picture after OK: //p' "$WORK/out")
    [[ -f $screenshot && -f $output ]] || fail "the screenshot or the picture is missing" || return
    # A dialog with two panes is larger than either pane alone.
    local size
    size=$(identify -format '%w %h' "$screenshot")
    read -r width height <<<"$size"
    ((width > 400 && height > 250)) || fail "the screenshot is only $size" || return
    # Brightness +250 lifts every pixel, so the mean grey rises.
    local before after
    before=$(mean "$ROOT/build/samples/colorful.png")
    after=$(mean "$output")
    awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b + 0.05) }' ||
        fail "the saved picture is not brighter: mean $before before, $after after"
}

# Many 16-bit grey pictures hold 12 bits, as CT and X-ray pictures do: levels 0 to 3722 here.
shows_window_level_on_twelve_bits_in_sixteen() {
    convert -size 64x48 gradient: -evaluate multiply 0.05679 -depth 16 -define png:color-type=0 "$WORK/ct.png"
    run WindowLevel "$WORK/ct.png" "$WORK/ct-out.png"
    ((status == 0)) || fail "exit code $status" || return
    local span
    span=$(convert "$WORK/ct-out.png" -format '%[fx:maxima - minima]' info:)
    awk -v span="$span" 'BEGIN { exit !(span > 0.9) }' ||
        fail "the saved picture spans only $span of black to white"
}

lists_the_dialogs_for_an_unknown_one() {
    run Sharpen
    ((status != 0)) || fail "exit code 0" || return
    grep -q 'Sharpen' "$WORK/out" && grep -q 'Brightness' "$WORK/out" && grep -q 'CustomizePalette' "$WORK/out" ||
        fail "the known dialogs are not listed"
}

refuses_a_missing_picture() {
    run Contrast "$WORK/none.png"
    ((status != 0)) || fail "exit code 0" || return
    grep -q "cannot read the picture $WORK/none.png" "$WORK/out" || fail "no clear message"
}

refuses_a_file_that_is_no_picture() {
    echo "not a picture" >"$WORK/text.png"
    echo "the user's own file" >"$WORK/out.png"
    run Contrast "$WORK/text.png" "$WORK/out.png"
    ((status != 0)) || fail "exit code 0" || return
    grep -q 'cannot read the picture' "$WORK/out" || fail "no clear message" || return
    [[ $(cat "$WORK/out.png") == "the user's own file" ]] || fail "the output file was changed"
}

check OpensBrightnessOnTheSample opens_brightness_on_the_sample
check ShowsWindowLevelOnTwelveBitsInSixteen shows_window_level_on_twelve_bits_in_sixteen
check ListsTheDialogsForAnUnknownOne lists_the_dialogs_for_an_unknown_one
check RefusesAMissingPicture refuses_a_missing_picture
check RefusesAFileThatIsNoPicture refuses_a_file_that_is_no_picture
