# Plays the user of a Windows program's dialog on the virtual display of a Wine session, from outside, with real
# input.
#
#   drive_dialog CLASS PICTURE KEYS COMMAND...
#       runs the command in the background, its output in $DIALOG_LOG; waits for a visible window of the class (the
#       program's file name, such as cscript.exe); once two looks at it in a row are the same (the first preview is
#       on screen) saves a picture of it to PICTURE, unless that is empty; types KEYS (xdotool's key names,
#       separated by spaces) into it; and waits for the program to end. Gives the program's exit code, and sets
#       DIALOG_SHOWN when a dialog appeared. A program that shows no dialog, or does not end, is stopped.
#   adjust_dialogs
#       the dialogs that examples/adjust.vbs opens, a line each: its name and the sample it opens on best
#   make_samples
#       makes the sample pictures in $SAMPLES, when they are missing or older than their maker
#   register_servers
#       registers the companion and the server of bin/ in the session's prefix, as regsvr32 does on Windows

source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

DIALOG_LOG=${DIALOG_LOG:-$BUILD/logs/dialog.log}
ADJUST=$ROOT/examples/adjust.vbs
SAMPLES=$BUILD/samples

# Waits for a condition (a command) for up to the given seconds.
wait_for() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

dialog_host_running() { kill -0 "$DIALOG_HOST" 2>/dev/null; }

# The last visible top-level window of the class: the dialog, not the owner that a program may have.
find_dialog_window() {
    DIALOG_WINDOW=$(xdotool search --onlyvisible --classname "$1" 2>/dev/null | tail -n 1)
    [[ -n $DIALOG_WINDOW ]]
}

dialog_or_end() { find_dialog_window "$1" || ! dialog_host_running; }

dialog_settled() {
    local now
    dialog_host_running || return 0
    now=$(import -window "$DIALOG_WINDOW" rgb:- 2>/dev/null | md5sum) || return 1
    [[ $now == "${DIALOG_LOOK:-}" ]] && return 0
    DIALOG_LOOK=$now
    return 1
}

drive_dialog() {
    local class=$1 picture=$2 keys=$3 status=0
    shift 3
    mkdir -p "$(dirname "$DIALOG_LOG")"
    "$@" >"$DIALOG_LOG" 2>&1 </dev/null &
    DIALOG_HOST=$!
    DIALOG_WINDOW='' DIALOG_LOOK='' DIALOG_SHOWN=''
    wait_for 120 dialog_or_end "$class" || true
    if [[ -n $DIALOG_WINDOW ]]; then
        DIALOG_SHOWN=1
        wait_for 60 dialog_settled || say "The dialog did not settle; taking its picture as it is"
        [[ -z $picture ]] || import -window "$DIALOG_WINDOW" "$picture"
        say "Typing ${keys// /, } into the dialog"
        # shellcheck disable=SC2086 # one key name a word
        xdotool windowfocus --sync "$DIALOG_WINDOW" key --delay 50 $keys
        wait_for 120 eval '! dialog_host_running' || {
            say "The dialog did not close"
            kill "$DIALOG_HOST" 2>/dev/null || true
        }
    elif dialog_host_running; then
        say "No dialog appeared"
        kill "$DIALOG_HOST" 2>/dev/null || true
    fi
    wait "$DIALOG_HOST" || status=$?
    return "$status"
}

register_servers() {
    local dll
    say "Registering the server and its companion"
    for dll in mvcompanion.dll mvrasterdlgclr.dll; do
        in_boot_log "${WINE[@]}" regsvr32 /s "$(windows_path "$BIN/$dll")" ||
            die "$dll did not register: see $RUNTIME/boot.log"
    done
}

adjust_dialogs() { sed -n "s/^Case \"[a-z]*\" ' \([A-Za-z]*\), \([a-z0-9]*\)$/\1 \2/p" "$ADJUST"; }

make_samples() {
    [[ $SAMPLES/colorful.png -nt $ROOT/examples/make_samples.py ]] && return
    say "Making the sample pictures"
    python3 "$ROOT/examples/make_samples.py" "$SAMPLES"
}
