#!/usr/bin/env bash
# What a user of the deliverable does on Windows: registers the two servers with regsvr32, drives the object from a
# script run by cscript, and unregisters them again. Each check prints GoogleTest's lines, which scripts/test counts.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/wine.sh"
source "$(dirname "$0")/filter.sh"

HERE=$ROOT/tests/commands
SERVER=$(windows_path "$BIN/mvrasterdlgclr.dll")
COMPANION=$(windows_path "$BIN/mvcompanion.dll")
PROGID=MERORasterDlgClr.MERORasterDlgClr.140

# braced_uuid IDL [LINE]: the first uuid in the IDL file, or the one just before the line that matches.
braced_uuid() { grep -B1 -m1 -- "${2:-uuid}" "$1" | grep -m1 -o 'uuid([0-9A-F-]*)' | sed 's/uuid(\(.*\))/{\1}/'; }

LIBRARY=$(braced_uuid "$ROOT/resources/mvrasterdlgclr.idl")
COMPANION_CLASS=$(braced_uuid "$ROOT/toolkit/companion/mvcompanion.idl" 'coclass MEROCompanion')
# The companion's own type library is inside its DLL; the two others lie beside it.
declare -A COMPANION_LIBRARIES=(
    ["$(braced_uuid "$ROOT/toolkit/companion/mvcompanion.idl")"]=$COMPANION
    ["$(braced_uuid "$ROOT/toolkit/companion/mvrasterproc.idl")"]=$(windows_path "$BIN/mvrasterproc.tlb")
    ["$(braced_uuid "$ROOT/toolkit/companion/mvrasterkrndlg.idl")"]=$(windows_path "$BIN/mvrasterkrndlg.tlb")
)
SAFE_FOR_SCRIPTING='{7DD95801-9882-11CF-9FA9-00AA006C42C4}'
SAFE_FOR_INITIALIZING='{7DD95802-9882-11CF-9FA9-00AA006C42C4}'

current=""
problems=()

begin() {
    current=$1
    problems=()
    echo "[ RUN      ] Commands.$current"
}

problem() { problems+=("$*"); }

end() {
    local problem
    for problem in "${problems[@]}"; do echo "  $problem"; done
    if ((${#problems[@]})); then
        echo "[  FAILED  ] Commands.$current"
    else
        echo "[       OK ] Commands.$current"
    fi
}

# expect WHAT ACTUAL EXPECTED
expect() { [[ $2 == "$3" ]] || problem "$1: '$2', expected '$3'"; }

run() { "${WINE[@]}" "$@" </dev/null 2>&1 | tr -d '\r'; }

regsvr32() { "${WINE[@]}" regsvr32 /s "$@" </dev/null >/dev/null 2>&1; }

# The data of a registry value, the default value without a name; nothing when the value is missing.
registry_value() {
    local key=$1 name=${2:-} which=(/ve)
    [[ -z $name ]] || which=(/v "$name")
    run reg query "$key" "${which[@]}" | sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p'
}

registry_has_key() { "${WINE[@]}" reg query "$1" </dev/null >/dev/null 2>&1; }

# The checks build on each other, so a filter that names any of them runs them all.
wanted Commands.RegistersWithRegsvr32 Commands.ScriptsTheObjectWithCscript Commands.UnregistersWithRegsvr32 || exit 0

start_wine_session

begin RegistersWithRegsvr32
companion_class="HKCR\\CLSID\\$COMPANION_CLASS"
run reg add "$companion_class\\Stale" /f >/dev/null
regsvr32 "$COMPANION" || problem "the companion did not register"
expect "the companion's ProgID" "$(registry_value 'HKCR\MERO.Companion')" "MERO Companion Object (14.0)"
expect "the companion's ProgID's class" "$(registry_value 'HKCR\MERO.Companion\CLSID')" "$COMPANION_CLASS"
expect "the companion's class" "$(registry_value "$companion_class")" "MERO Companion Object (14.0)"
expect "its ProgID" "$(registry_value "$companion_class\\ProgID")" MERO.Companion
expect "its server" "$(registry_value "$companion_class\\InprocServer32")" "$COMPANION"
expect "its threading model" "$(registry_value "$companion_class\\InprocServer32" ThreadingModel)" Apartment
registry_has_key "$companion_class\\Programmable" || problem "the companion is not marked programmable"
! registry_has_key "$companion_class\\Stale" || problem "the companion's class kept a key of an older registration"
for library in "${!COMPANION_LIBRARIES[@]}"; do
    expect "the type library $library" "$(registry_value "HKCR\\TypeLib\\$library\\1.0\\0\\win32")" \
        "${COMPANION_LIBRARIES[$library]}"
done
regsvr32 "$SERVER" || problem "the server did not register"
regsvr32 "$SERVER" || problem "the server did not register a second time"
CLSID=$(registry_value "HKCR\\$PROGID\\CLSID")
[[ $CLSID == {*} ]] || problem "the ProgID names no class: '$CLSID'"
class="HKCR\\CLSID\\$CLSID"
expect "the ProgID" "$(registry_value "HKCR\\$PROGID")" "MERO Raster Dialog Color Object (14.0)"
expect "the current version" "$(registry_value 'HKCR\MERORasterDlgClr.MERORasterDlgClr\CurVer')" "$PROGID"
expect "the version-independent class" "$(registry_value 'HKCR\MERORasterDlgClr.MERORasterDlgClr\CLSID')" "$CLSID"
expect "the class" "$(registry_value "$class")" "MERO Raster Dialog Color Object (14.0)"
expect "its ProgID" "$(registry_value "$class\\ProgID")" "$PROGID"
expect "its version-independent ProgID" "$(registry_value "$class\\VersionIndependentProgID")" \
    MERORasterDlgClr.MERORasterDlgClr
expect "its server" "$(registry_value "$class\\InprocServer32")" "$SERVER"
expect "its threading model" "$(registry_value "$class\\InprocServer32" ThreadingModel)" Apartment
expect "its toolbox bitmap" "$(registry_value "$class\\ToolboxBitmap32")" "$SERVER, 1"
expect "its icon" "$(registry_value "$class\\DefaultIcon")" "$SERVER, 0"
registry_has_key "HKCR\\TypeLib\\$LIBRARY\\1.0\\0\\win32" || problem "the type library is not registered"
registry_has_key "$class\\Programmable" || problem "the class is not marked programmable"
for category in "$SAFE_FOR_SCRIPTING" "$SAFE_FOR_INITIALIZING"; do
    registry_has_key "$class\\Implemented Categories\\$category" || problem "the class is not in $category"
done
expect "a category" "$(registry_value "HKCR\\Component Categories\\$SAFE_FOR_SCRIPTING" 409)" \
    "Controls safely scriptable!"
expect "the other category" "$(registry_value "HKCR\\Component Categories\\$SAFE_FOR_INITIALIZING" 409)" \
    "Controls safely initializable from persistent data!"
end

begin ScriptsTheObjectWithCscript
mkdir -p "$BUILD/logs"
picture=$BUILD/logs/server_test.bmp
convert -size 4x3 xc:'#336699' "BMP3:$picture"
# A dialog that opened by mistake would wait for the user for ever.
output=$(timeout 300 "${WINE[@]}" cscript //nologo "$(windows_path "$HERE/server.vbs")" "$(windows_path "$picture")" \
    </dev/null 2>&1 | tr -d '\r')
while IFS= read -r line; do
    case $line in
    ok\ *) ;;
    finished) finished=1 ;;
    *) problem "$line" ;;
    esac
done <<<"$output"
((${finished:-0})) || problem "the script stopped before its end"
end

begin UnregistersWithRegsvr32
regsvr32 /u "$SERVER" || problem "the server did not unregister"
for key in "HKCR\\$PROGID" 'HKCR\MERORasterDlgClr.MERORasterDlgClr' "$class"; do
    ! registry_has_key "$key" || problem "$key is left"
done
! registry_has_key "HKCR\\TypeLib\\$LIBRARY" || problem "the type library is still registered"
registry_has_key "HKCR\\Component Categories\\$SAFE_FOR_SCRIPTING" || problem "the category went with the class"
! regsvr32 /u "$SERVER" || problem "a server whose type library is gone unregistered again"
regsvr32 /u "$COMPANION" || problem "the companion did not unregister"
for key in 'HKCR\MERO.Companion' "$companion_class"; do
    ! registry_has_key "$key" || problem "$key is left"
done
for library in "${!COMPANION_LIBRARIES[@]}"; do
    ! registry_has_key "HKCR\\TypeLib\\$library" || problem "the type library $library is still registered"
done
# A key that another program put under the ProgID stays, and keeps the ProgID with it.
regsvr32 "$COMPANION" || problem "the companion did not register again"
run reg add 'HKCR\MERO.Companion\Theirs' /f >/dev/null
regsvr32 /u "$COMPANION" || problem "the companion did not unregister beside another's key"
registry_has_key 'HKCR\MERO.Companion\Theirs' || problem "unregistering took another's key under the ProgID"
! registry_has_key 'HKCR\MERO.Companion\CLSID' || problem "the ProgID kept its class after unregistering"
! registry_has_key "$companion_class" || problem "the class is left beside another's key"
run reg delete 'HKCR\MERO.Companion' /f >/dev/null
end
