# Shared by every script: where things are, how to talk to the user, and how to get the tools and the build.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$ROOT/build
BIN=$BUILD/windows/bin

# Lets work trees of one clone share the compiler cache.
export CCACHE_BASEDIR=$ROOT CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

PACKAGES=(
    cmake ninja-build ccache g++ python3 clang-format googletest libbenchmark-dev
    g++-mingw-w64-i686-posix mingw-w64-tools
    wine wine32:i386 wine64 libwine-dev fonts-wine
    xvfb xauth xdotool imagemagick
)

say() { printf '== %s\n' "$*" >&2; }

die() {
    printf '%s: %s\n' "$(basename "$0")" "$*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Runs a command with its output kept out of sight unless it fails.
quietly() {
    local output
    output=$("$@" 2>&1) || {
        printf '%s\n' "$output" >&2
        return 1
    }
}

# install_packages [PACKAGE...]: what every script needs, and the packages named.
install_packages() {
    local package missing=()
    for package in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    say "Installing ${missing[*]}"
    as_root dpkg --add-architecture i386
    quietly as_root apt-get update
    quietly as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    say "Building the $preset preset"
    [[ -f $BUILD/$preset/build.ninja ]] || quietly cmake -S "$ROOT" --preset "$preset"
    ninja -C "$BUILD/$preset" --quiet ${JOBS:+-j "$JOBS"} "$@" >&2
}
