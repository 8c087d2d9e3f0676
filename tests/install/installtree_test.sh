#!/usr/bin/env bash
# A staged `cmake --install --prefix` tree holds the program and its launcher in bin/, the help
# file (and the manual the build made, if any) in share/velk, the desktop entry and the icon.
. "$(dirname "$0")/lib.sh"
stage

for program in velk velk-editor; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done
sh -n "$prefix/bin/velk-editor" || fail "bin/velk-editor is not a valid shell script"

same_file "$build/program/VELKHELP.HLP" "$prefix/share/velk/VELKHELP.HLP"
if [ -f "$build/program/VELK.MNU" ]; then
  same_file "$build/program/VELK.MNU" "$prefix/share/velk/VELK.MNU"
else
  [ ! -e "$prefix/share/velk/VELK.MNU" ] || fail "a manual was installed that the build never made"
fi

[ -f "$prefix/share/applications/velk.desktop" ] || fail "share/applications/velk.desktop is missing"
icon="$prefix/share/icons/hicolor/scalable/apps/velk.svg"
[ -f "$icon" ] || fail "the icon is missing"
grep -q '<svg' "$icon" || fail "the icon is not an SVG picture"
echo "installed tree complete"
