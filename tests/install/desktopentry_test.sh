#!/usr/bin/env bash
# The installed desktop entry passes desktop-file-validate, names the editor in Korean and
# English as a utility, and starts the installed launcher with the icon it names from the
# installed theme.
. "$(dirname "$0")/lib.sh"
validate=${2:-desktop-file-validate}
stage

entry="$prefix/share/applications/velk.desktop"
"$validate" "$entry" || fail "desktop-file-validate refuses $entry"

value() {
  sed -n "s/^$1=//p" "$entry"
}
[ "$(value 'Name\[ko\]')" = "보르담 에디터" ] || fail "no Korean name"
[ -n "$(value Name)" ] || fail "no English name"
case ";$(value Categories)" in
  *";Utility;"*) ;;
  *) fail "not in the Utility category" ;;
esac
# The file the desktop opens with the editor is passed on as its one argument.
[ "$(value Exec)" = "$prefix/bin/velk-editor %f" ] || fail "Exec is $(value Exec)"
[ -x "$(value TryExec)" ] || fail "TryExec names no program"
# By name, so that the desktop picks the size it draws from hicolor.
[ "$(value Icon)" = velk ] || fail "Icon is $(value Icon), not the theme name velk"
[ -f "$prefix/share/icons/hicolor/scalable/apps/velk.svg" ] || fail "hicolor holds no velk icon"
echo "desktop entry valid"
