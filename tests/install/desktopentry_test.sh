#!/usr/bin/env bash
# The installed desktop entry passes desktop-file-validate, names the editor in Korean and
# English as a utility, and starts the installed launcher with the installed icon.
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
[ -f "$(value Icon)" ] || fail "Icon names no file: $(value Icon)"
echo "desktop entry valid"
