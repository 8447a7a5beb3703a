# The Debian package, made by CPack's DEB generator from the install rules
# (scripts/package builds a release with Debian's hardening flags and runs
# it), which moves it to dist/kalvenrum_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvenrum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Kalvenrum Team <team@kalvenrum.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "biorhythm calculator for Polish-speaking users")
# The synopsis is the summary above; this is the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "From a birth date and a date of interest Kalvenrum computes the day of life
and the physical (23 days), emotional (28) and intellectual (33) cycles:
signed percentages, tendency arrows, a seven-step rating and the verdict of
the day. It shows a summary, a chart of the three curves and a forecast, and
writes a day-by-day report to a text file. All its texts are Polish.
.
The command kalvenrum prints the same readout, the report, JSON and the
chart picture without a window.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from the binaries (dpkg-shlibdeps); the desktop's opener for
# the help file and the fonts the window draws with are no libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-liberation2")
# Qt's own texts in Polish, and the window under Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
