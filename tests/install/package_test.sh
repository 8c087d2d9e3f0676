#!/usr/bin/env bash
# The Debian package `cpack -G DEB` makes of the build: it holds the installed tree and names what
# the editor needs at run time, Qt's Korean translation and the Korean face among them.
. "$(dirname "$0")/lib.sh"
cpack=${CPACK_COMMAND:-cpack}

(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" \
  >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
package=$(find "$work/package" -maxdepth 1 -name '*.deb' -print -quit)
[ -n "$package" ] || fail "cpack made no package: $(cat "$work/cpack.log")"

depends=$(dpkg-deb -f "$package" Depends)
for needed in qt6-translations-l10n fonts-nanum libqt6widgets6 xdg-utils; do
  grep -qw -- "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
contents=$(dpkg-deb -c "$package")
for file in bin/velk bin/velk-editor share/velk/VELKHELP.HLP share/applications/velk.desktop; do
  grep -q -- "/$file\$" <<<"$contents" || fail "the package lacks $file"
done
echo "the package names its run-time needs"
