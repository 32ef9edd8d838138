# The Debian package, "tavlo_<version>_<arch>.deb", made by CPack from the very install rules that
# `make install` follows, so that the package and an installation from source hold the same files.
#
# CPack's DEB generator rather than a debian/ folder for dpkg-buildpackage: the package is made
# from the build that is already there (no second build in a clean tree, no second list of files
# to keep in step with the install rules), and dpkg-shlibdeps still writes the libraries' part of
# Depends. What the programs load or read at run time without linking it is named by hand: Qt's
# X11 platform plugin and its translations, the faces the design draws with, the recognition data,
# the programs that open files and folders, and a session bus. No maintainer scripts: the desktop
# database and the icon cache are brought up to date by the triggers of desktop-file-utils and
# hicolor-icon-theme.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavlo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clipboard manager for the Linux desktop")
# The package's long description, its lines as Debian shows them (under 80 characters).
set(CPACK_PACKAGE_DESCRIPTION [[
Tavlo keeps everything you copy in a local library (SQLite with full-text
search, sensitive clips sealed at rest) and brings it back through a floating
panel opened by a shortcut: search, pinboards, snippets, a paste queue and
text transforms. The command-line tool tavlo drives the running application,
and tavlo: links open its panel.]])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavlo maintainers <maintainers@users.noreply.c-seed-c3abc2e7.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-translations-l10n, fonts-inter, fonts-mplus, fonts-dejavu-core, fonts-material-design-icons-iconfont, fonts-noto-color-emoji, tesseract-ocr-eng, tesseract-ocr-tur, shared-mime-info, xdg-utils, libglib2.0-bin, default-dbus-session-bus | dbus-session-bus")
# Sensitive clips are sealed with a key kept by a Secret Service; without one they are refused.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
