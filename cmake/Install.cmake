# Installed layout (any prefix; relative paths throughout):
#   games/porune                    launcher: changes into the data folder, then starts the game
#   libexec/porune/porune           the game itself
#   share/porune/{ok,bad}.wav       the sounds, opened by bare name from the working directory
#   share/doc/porune/copyright      the licence of the program and its art (changelog.gz beside it
#                                   when a Debian maintainer is known)
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man6
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Maintainer.cmake)

set(PORUNE_APP_ID "org.porune.porune" CACHE STRING "Reverse-DNS id of the desktop entry, metainfo and icon")
set(PORUNE_BINDIR "games" CACHE STRING "Folder of the porune command below the prefix (Debian keeps games in games/)")
# Addresses that only the publisher can give; whatever needs one is left out while it is empty.
set(PORUNE_HOMEPAGE "" CACHE STRING "Project home page (https://...), for the metainfo and the Debian package")
if(PORUNE_HOMEPAGE STREQUAL "https://example.org/porune")  # an earlier default, a placeholder
  set_property(CACHE PORUNE_HOMEPAGE PROPERTY VALUE "")
endif()
set(PORUNE_SCREENSHOT_URL "" CACHE STRING "Published screenshot (https://...), for the metainfo")
set(PORUNE_MAINTAINER "" CACHE STRING
  "Maintainer of the Debian package, \"Name <address>\"; when empty, DEBFULLNAME and DEBEMAIL at packaging time")

# Each address goes into XML and a Debian control file: only a plain web address is taken.
foreach(setting PORUNE_HOMEPAGE PORUNE_SCREENSHOT_URL)
  if(NOT ${setting} STREQUAL "" AND NOT ${setting} MATCHES "^https?://[^ \t\r\n<>\"'&]+$")
    message(FATAL_ERROR "${setting} must be a plain http(s) address without spaces, quotes, <, > or &: '${${setting}}'")
  endif()
endforeach()
porune_check_maintainer("${PORUNE_MAINTAINER}" PORUNE_MAINTAINER)

set(PORUNE_METAINFO_LINKS "")
if(NOT PORUNE_HOMEPAGE STREQUAL "")
  string(APPEND PORUNE_METAINFO_LINKS "\n  <url type=\"homepage\">${PORUNE_HOMEPAGE}</url>")
endif()
if(NOT PORUNE_SCREENSHOT_URL STREQUAL "")
  string(APPEND PORUNE_METAINFO_LINKS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>A freshly dealt board</caption>
      <image type=\"source\" width=\"712\" height=\"440\">${PORUNE_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
endif()
set(PORUNE_COPYRIGHT_UPSTREAM "")
if(NOT PORUNE_HOMEPAGE STREQUAL "")
  set(PORUNE_COPYRIGHT_UPSTREAM "Source: ${PORUNE_HOMEPAGE}\n")
endif()

set(PORUNE_DATADIR ${CMAKE_INSTALL_DATADIR}/porune)
set(PORUNE_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/porune)
file(RELATIVE_PATH PORUNE_REL_DATADIR /prefix/${PORUNE_BINDIR} /prefix/${PORUNE_DATADIR})
file(RELATIVE_PATH PORUNE_REL_LIBEXECDIR /prefix/${PORUNE_BINDIR} /prefix/${PORUNE_LIBEXECDIR})

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/porune-launcher.sh.in ${generated}/porune @ONLY)
# The desktop entry names the data folder as its working directory, an absolute path: it is
# written at install time, so that `cmake --install --prefix` and CPack's /usr both get their own.
install(CODE "
  set(PORUNE_APP_ID \"${PORUNE_APP_ID}\")
  set(PORUNE_FULL_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${PORUNE_DATADIR}\")
  configure_file(\"${packaging}/porune.desktop.in\"
                 \"${generated}/installed/${PORUNE_APP_ID}.desktop\" @ONLY)
")
configure_file(${packaging}/porune.metainfo.xml.in ${generated}/${PORUNE_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)
# The manual page, compressed as Debian keeps them.
add_custom_command(OUTPUT ${generated}/porune.6.gz
  COMMAND gzip -9nc ${packaging}/porune.6 > ${generated}/porune.6.gz
  DEPENDS ${packaging}/porune.6 VERBATIM)
add_custom_target(porune_manual ALL DEPENDS ${generated}/porune.6.gz)

install(TARGETS porune RUNTIME DESTINATION ${PORUNE_LIBEXECDIR})
install(PROGRAMS ${generated}/porune DESTINATION ${PORUNE_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/ok.wav ${PROJECT_SOURCE_DIR}/assets/bad.wav
        DESTINATION ${PORUNE_DATADIR})
install(FILES ${generated}/installed/${PORUNE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${PORUNE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/porune.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The Debian changelog names its maintainer, who may be known only when the package is made.
install(CODE "
  include(\"${CMAKE_CURRENT_LIST_DIR}/Maintainer.cmake\")
  porune_debian_maintainer(\"${PORUNE_MAINTAINER}\" PORUNE_DEBIAN_MAINTAINER)
  if(NOT PORUNE_DEBIAN_MAINTAINER STREQUAL \"\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    configure_file(\"${packaging}/changelog.in\" \"${generated}/changelog\" @ONLY)
    execute_process(COMMAND gzip -9nf \"${generated}/changelog\" COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL \"${generated}/changelog.gz\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
  endif()
")

# The program icon at 32 x 32 and the generator's larger renderings, in the hicolor theme.
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${PORUNE_APP_ID}.png)
foreach(size 48 64 128 256)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/icon-${size}.png)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${PORUNE_APP_ID}.png)
  endif()
endforeach()
