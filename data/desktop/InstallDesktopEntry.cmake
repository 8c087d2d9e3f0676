# Run by `cmake --install`: the desktop entry names the launcher and the icon by the prefix the
# tree is installed into, which is known only now (`--prefix` may differ from the configured one).
set(VELK_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${VELK_BINDIR}/velk-editor")
set(VELK_ICON "${CMAKE_INSTALL_PREFIX}/${VELK_ICONDIR}/velk.svg")
configure_file("${VELK_DESKTOP_TEMPLATE}" "${VELK_DESKTOP_BUILT}" @ONLY)
file(INSTALL "${VELK_DESKTOP_BUILT}"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELK_APPLICATIONSDIR}")
