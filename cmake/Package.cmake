# A Debian package built by CPack: `cpack -G DEB` in any build folder; it installs under /usr. Library dependencies come from the binary (dpkg-shlibdeps); the
# rest are what Qt loads at run time (its platform plugins) and the dialogs' font.
set(CPACK_PACKAGE_NAME porune)
set(CPACK_PACKAGE_VENDOR "The ポルネ developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching puzzle with mahjong tiles")
set(CPACK_PACKAGE_DESCRIPTION
  "144 mahjong tiles lie face up on an 18 x 8 board. Remove matching pairs that
can be joined by a line of at most three straight segments through empty
cells; clear the board to extend the win streak.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse, qt6-wayland")
if(NOT PORUNE_HOMEPAGE STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PORUNE_HOMEPAGE})
endif()
# The maintainer is settled when the package is made (cmake/PackageTime.cmake).
set(CPACK_PORUNE_MAINTAINER "${PORUNE_MAINTAINER}")
set(CPACK_PORUNE_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake)
include(CPack)
