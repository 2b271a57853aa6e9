#!/usr/bin/env bash
# The kernels of the wider instructions, in both presets, define nothing that other files link to but their own entry
# points. An inline function or a template that one of them compiled could be the copy that the linker keeps for every
# file that uses it, and would then run wide instructions where the processor has none. Prints GoogleTest's format for
# scripts/test.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"

echo "[ RUN      ] WideKernels.DefineOnlyTheirEntryPoints"
checked=0
strays=()
while IFS= read -r object; do
    tool=nm
    [[ $object != *.obj ]] || tool=i686-w64-mingw32-nm
    while IFS= read -r symbol; do
        strays+=("$object: $symbol")
    # DW.ref.* is data: where to find the run-time's unwinder.
    done < <("$tool" -C --defined-only --extern-only "$object" | cut -d' ' -f3- | grep -Ev '(Ssse3|Sse41|Avx2)\(|^DW\.ref\.')
    checked=$((checked + 1))
done < <(find "$BUILD/native" "$BUILD/windows" -name '*_ssse3.cpp.o*' -o -name '*_sse41.cpp.o*' -o -name '*_avx2.cpp.o*')

if ((checked == 0)); then
    echo "    no object of a wide kernel in $BUILD: build both presets first"
elif ((${#strays[@]})); then
    printf '    defined outside its entry points: %s\n' "${strays[@]}"
else
    echo "[       OK ] WideKernels.DefineOnlyTheirEntryPoints ($checked objects)"
    exit 0
fi
echo "[  FAILED  ] WideKernels.DefineOnlyTheirEntryPoints"
exit 1
