# Installed layout (any prefix; relative paths throughout):
#   bin/porune                      launcher: changes into the data folder, then starts the game
#   libexec/porune/porune           the game itself
#   share/porune/{ok,bad}.wav       the sounds, opened by bare name from the working directory
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man6
include(GNUInstallDirs)

set(PORUNE_APP_ID "org.porune.porune" CACHE STRING "Reverse-DNS id of the desktop entry, metainfo and icon")
set(PORUNE_HOMEPAGE "https://example.org/porune" CACHE STRING "Project home page named in the metainfo")

set(PORUNE_DATADIR ${CMAKE_INSTALL_DATADIR}/porune)
set(PORUNE_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/porune)
file(RELATIVE_PATH PORUNE_REL_DATADIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${PORUNE_DATADIR})
file(RELATIVE_PATH PORUNE_REL_LIBEXECDIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${PORUNE_LIBEXECDIR})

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

install(TARGETS porune RUNTIME DESTINATION ${PORUNE_LIBEXECDIR})
install(PROGRAMS ${generated}/porune DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/ok.wav ${PROJECT_SOURCE_DIR}/assets/bad.wav
        DESTINATION ${PORUNE_DATADIR})
install(FILES ${generated}/installed/${PORUNE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${PORUNE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/porune.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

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
