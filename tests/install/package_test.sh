#!/usr/bin/env bash
# The Debian package `cpack -G DEB` makes of the build: it holds the installed tree with the
# manual pages, change log, copyright and AppStream description a Debian system expects, names
# the libraries its binaries link and the packages the editor needs only at run time, and passes
# lintian and appstreamcli where they are installed.
. "$(dirname "$0")/lib.sh"
cpack=${CPACK_COMMAND:-cpack}

(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" \
  >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
package=$(find "$work/package" -maxdepth 1 -name '*.deb' -print -quit)
[ -n "$package" ] || fail "cpack made no package: $(cat "$work/cpack.log")"

depends=$(dpkg-deb -f "$package" Depends)
for needed in libc6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-nanum xdg-utils; do
  grep -qw -- "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb -f "$package" Section)" = utils ] || fail "the section is not utils"
contents=$(dpkg-deb -c "$package")
for file in bin/velk bin/velk-editor share/velk/VELKHELP.HLP share/applications/velk.desktop \
  share/icons/hicolor/scalable/apps/velk.svg share/man/man1/velk.1.gz \
  share/man/man1/velk-editor.1.gz share/doc/velk/changelog.gz share/doc/velk/copyright \
  share/metainfo/velk.metainfo.xml; do
  grep -q -- "/usr/$file\$" <<<"$contents" || fail "the package lacks /usr/$file"
done

if command -v lintian >/dev/null; then
  lintian -I -E --pedantic --tag-display-limit 0 "$package" >"$work/lintian.log" 2>&1 || true
  if grep -E '^[EW]: ' "$work/lintian.log" >/dev/null; then
    fail "lintian: $(cat "$work/lintian.log")"
  fi
  echo "lintian: no errors, no warnings"
else
  echo "lintian is not installed: the package's lint is not checked"
fi
if command -v appstreamcli >/dev/null; then
  dpkg-deb -x "$package" "$work/unpacked"
  for metainfo in "$work"/unpacked/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
      fail "appstreamcli refuses $(basename "$metainfo"): $(cat "$work/appstream.log")"
  done
  echo "appstreamcli: the AppStream description is valid"
else
  echo "appstreamcli is not installed: the AppStream description is not checked"
fi
echo "the package is complete and names its run-time needs"
