# Runs 32-bit Windows programs in the project's own Wine prefix.
#
#   start_wine_session    sets up what is missing, starts a display if there is none, and boots the prefix;
#                         everything it starts is stopped when the calling script ends
#   "${WINE[@]}" PROGRAM  runs a program in that session

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

RUNTIME=$BUILD/runtime

# The path of the file in a package whose name ends in the given text.
packaged_file() { dpkg -L "$1" | grep -- "$2\$" | sed -n 1p; }

# The emulator that comes with Debian 12 loses Wine's threads, so take the one from the backports. The package lists,
# the cache and the one file we need all stay in our own folder.
fetch_emulator() {
    say "Fetching an emulator: this kernel does not run 32-bit programs"
    local work=$RUNTIME/apt archive
    rm -rf "$work"
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
    archive=$(apt-get indextargets --no-release-info --format '$(REPO_URI)' 'Release: bookworm' | sed -n 1p)
    [[ -n $archive ]] || die "cannot tell which archive this machine takes its packages from"
    echo "deb [arch=amd64 signed-by=$(packaged_file debian-archive-keyring /debian-archive-keyring.gpg)]" \
        "$archive bookworm-backports main" >"$work/sources.list"

    local apt=(apt-get -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=-
        -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)")
    quietly "${apt[@]}" update
    (cd "$work" && quietly "${apt[@]}" download qemu-user/bookworm-backports)
    dpkg-deb --fsys-tarfile "$work"/qemu-user_*.deb | tar -x -C "$work" --wildcards '*/bin/qemu-i386'
    mv "$(find "$work" -name qemu-i386 -type f)" "$RUNTIME/qemu-i386"
    rm -rf "$work"
}

# Wine starts every child through the preloader beside its loader, and finds both from the real place of ntdll.so.
# A tree of links with those two files copied lets us put the emulator in the preloader's place.
lay_out_emulated_wine() {
    local system=$1 private=$RUNTIME/wine libraries=lib/i386-linux-gnu/wine
    rm -rf "$private"
    mkdir -p "$private/lib/wine" "$private/$libraries/i386-unix" "$private/share"
    cp "$system/lib/wine/wine" "$private/lib/wine/"
    ln -s "$system/lib/wine/wineserver64" "$private/lib/wine/wineserver"
    ln -s "$system/$libraries/i386-unix"/* "$private/$libraries/i386-unix/"
    cp --remove-destination "$system/$libraries/i386-unix/ntdll.so" "$private/$libraries/i386-unix/"
    ln -s "$system/$libraries/i386-windows" "$private/$libraries/"
    ln -s "$system/share/wine" "$private/share/"
    printf '#!/bin/sh\nexec "${0%%/*}/../../../qemu-i386" "$@"\n' >"$private/lib/wine/wine-preloader"
    chmod +x "$private/lib/wine/wine-preloader"
}

# Sets WINE and WINESERVER to plain Wine where the kernel runs it, and to an emulated one elsewhere.
choose_wine() {
    local loader private=$RUNTIME/wine/lib/wine
    loader=$(packaged_file wine32:i386 /lib/wine/wine)
    WINE_SYSTEM=${loader%/lib/wine/wine}
    export WINESERVER=$WINE_SYSTEM/lib/wine/wineserver64
    if "$loader" --version &>/dev/null; then
        WINE=("$loader")
        return
    fi
    [[ -x $RUNTIME/qemu-i386 ]] || fetch_emulator
    [[ -x $private/wine-preloader ]] || lay_out_emulated_wine "$WINE_SYSTEM"
    WINE=(env WINELOADERNOEXEC=1 "$private/wine-preloader" "$private/wine")
}

# SCREEN is the virtual display's width x height x depth.
start_virtual_display() {
    local number
    exec {DISPLAY_PIPE}< <(exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 "${SCREEN:-1280x1024x24}" \
        2>"$RUNTIME/display.log" </dev/null {SESSION_LOCK}>&-)
    DISPLAY_PID=$!
    read -r -t 60 -u "$DISPLAY_PIPE" number || die "the virtual display did not start: see $RUNTIME/display.log"
    export DISPLAY=:$number
}

# Wine's services keep the first program's output open for as long as they live, so that one writes to a file.
in_boot_log() { "$@" >>"$RUNTIME/boot.log" 2>&1 </dev/null {SESSION_LOCK}>&-; }

create_prefix() {
    say "Creating the Wine prefix"
    rm -rf "$WINEPREFIX"
    in_boot_log "${WINE[@]}" wineboot --init || die "Wine did not start: see $RUNTIME/boot.log"
    ln -sf "$WINE_SYSTEM"/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    "$WINESERVER" -w
    touch "$WINEPREFIX/ready"
}

stop_wine_server() {
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w
}

# set_wine_option KEY NAME VALUE: sets a registry value while no server runs, which costs no process start.
set_wine_option() { printf '\n[%s]\n"%s"=%s\n' "$1" "$2" "$3" >>"$WINEPREFIX/user.reg"; }

# DPI is the screen's resolution.
configure_prefix() {
    # A virtual display has no window manager, so Wine must draw captions and stack the windows itself.
    local managed='"Y"'
    [[ -z ${DISPLAY_PID:-} ]] || managed='"N"'
    set_wine_option 'Software\\Wine\\X11 Driver' Managed "$managed"
    set_wine_option 'Software\\Wine\\X11 Driver' Decorated "$managed"
    set_wine_option 'Control Panel\\Desktop' LogPixels "$(printf 'dword:%08x' "${DPI:-96}")"
    # A blinking caret would make two pictures of one dialog differ.
    set_wine_option 'Control Panel\\Desktop' CursorBlinkRate '"-1"'
}

stop_wine_session() {
    stop_wine_server
    if [[ -n ${DISPLAY_PID:-} ]]; then
        kill "$DISPLAY_PID" 2>/dev/null || true
        wait "$DISPLAY_PID" 2>/dev/null || true
        unset DISPLAY DISPLAY_PID
    fi
    exec {SESSION_LOCK}>&-
    trap - EXIT
}

start_wine_session() {
    install_packages
    mkdir -p "$RUNTIME"
    exec {SESSION_LOCK}>"$RUNTIME/lock"
    flock -n "$SESSION_LOCK" || { say "Waiting for another script to finish with Wine" && flock "$SESSION_LOCK"; }

    export WINEPREFIX=$RUNTIME/prefix WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all} LC_ALL=C.UTF-8
    # Without the debugger a crash ends the program instead of waiting for someone to look at it.
    export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d'
    ulimit -c 0
    choose_wine
    trap stop_wine_session EXIT

    [[ -n ${DISPLAY:-} ]] || start_virtual_display
    : >"$RUNTIME/boot.log"
    [[ -f $WINEPREFIX/ready ]] || create_prefix
    stop_wine_server
    configure_prefix
    in_boot_log "$WINESERVER" -p
    in_boot_log "${WINE[@]}" wineboot || die "Wine did not start: see $RUNTIME/boot.log"
}

# The name by which Windows programs know a file.
windows_path() {
    local path
    path=$(realpath -m -- "$1")
    printf 'Z:%s' "${path//\//\\}"
}
