# Read by cpack for each package it makes. A Debian package must name its maintainer: the
# PORUNE_MAINTAINER setting, or else DEBFULLNAME and DEBEMAIL of whoever makes it.
if(CPACK_GENERATOR STREQUAL "DEB")
  include(${CPACK_PORUNE_CMAKE_DIR}/Maintainer.cmake)
  porune_debian_maintainer("${CPACK_PORUNE_MAINTAINER}" maintainer)
  if(maintainer STREQUAL "")
    message(FATAL_ERROR "The Debian package needs a maintainer: configure with "
                        "-DPORUNE_MAINTAINER=\"Name <address>\", or set DEBFULLNAME and DEBEMAIL.")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
endif()
