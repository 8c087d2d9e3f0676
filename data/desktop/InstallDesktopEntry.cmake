# Run by `cmake --install`: the desktop entry names the launcher by the prefix the tree is
# installed into, which is known only now (`--prefix` may differ from the configured one).
# The entry is made inside the tree it goes to, so that installs into several prefixes at once
# each keep their own.
set(VELK_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${VELK_BINDIR}/velk-editor")
set(destination "${CMAKE_INSTALL_PREFIX}/${VELK_APPLICATIONSDIR}")
set(made "$ENV{DESTDIR}${destination}/.velk.desktop.new")
configure_file("${VELK_DESKTOP_TEMPLATE}" "${made}" @ONLY)
file(INSTALL DESTINATION "${destination}" TYPE FILE RENAME velk.desktop FILES "${made}")
file(REMOVE "${made}")
