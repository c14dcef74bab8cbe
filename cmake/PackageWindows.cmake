# The Windows edition's packages, built by CPack on Linux: `cpack` in the cross-build folder writes
# an NSIS installer (porune-<version>-win64.exe) and a portable ZIP (porune-<version>-win64.zip).
# Both hold the game with its two sounds beside it (it opens them by bare name), a read-me for
# Windows players and the licence. The installer puts them into one folder under Program Files,
# adds a Start-menu shortcut that starts the game in that folder, and an uninstaller.

set(porune_windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(porune_windows_out ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS porune RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/assets/ok.wav ${PROJECT_SOURCE_DIR}/assets/bad.wav DESTINATION .)

# A text file with Windows line endings, so that every editor there shows its lines; with
# CONFIGURE, @VARIABLE@ references are filled in.
function(porune_windows_text source name)
  file(READ ${source} text)
  if(ARGV2 STREQUAL CONFIGURE)
    string(CONFIGURE "${text}" text @ONLY)
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${porune_windows_out}/${name} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${porune_windows_out}/${name} DESTINATION .)
endfunction()
porune_windows_text(${porune_windows_dir}/README.txt README.txt CONFIGURE)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  porune_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
  set(CPACK_RESOURCE_FILE_LICENSE ${porune_windows_out}/LICENSE.txt)
endif()

# CPack's own installer script, made a 64-bit Unicode installer: the game itself is 64-bit only,
# and the Japanese names must survive. It includes NSIS's file functions for the installed size.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in template)
string(FIND "${template}" "\n" first_line_end)
string(SUBSTRING "${template}" 0 ${first_line_end} first_line)
string(SUBSTRING "${template}" ${first_line_end} -1 rest)
# Its lists of files to install and uninstall are the ones that cmake/PackageWindowsFiles.cmake
# writes in name order beside the staged files, for an installer whose bytes do not depend on the
# order the file system lists them in.
foreach(list FULL_INSTALL DELETE_FILES DELETE_DIRECTORIES)
  string(FIND "${rest}" "@CPACK_NSIS_${list}@" found)
  if(found LESS 0)
    message(FATAL_ERROR "CPack's NSIS template has no @CPACK_NSIS_${list}@")
  endif()
endforeach()
string(REPLACE "@CPACK_NSIS_FULL_INSTALL@" [[!include "${INST_DIR}/../porune-install.nsh"]]
       rest "${rest}")
string(REPLACE "@CPACK_NSIS_DELETE_FILES@" [[!include "${INST_DIR}/../porune-uninstall.nsh"]]
       rest "${rest}")
string(REPLACE "@CPACK_NSIS_DELETE_DIRECTORIES@" "" rest "${rest}")
# Only the game's files keep their times (that list turns it on and off again): the files that
# the installer takes for its own pages go to a temporary folder on the player's machine, and one
# of them is written by CPack just before it runs NSIS.
file(WRITE ${porune_windows_out}/nsis/NSIS.template.in
  "${first_line}\nTarget amd64-unicode\nSetDateSave off\n!include \"FileFunc.nsh\"${rest}")
list(PREPEND CMAKE_MODULE_PATH ${porune_windows_out}/nsis)

set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageWindowsFiles.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageWindowsFiles.cmake)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME porune)
set(CPACK_SYSTEM_NAME win64)
include(${CMAKE_CURRENT_LIST_DIR}/Copyright.cmake)
set(CPACK_PACKAGE_VENDOR "${porune_publisher}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ポルネ: a tile-matching puzzle with mahjong tiles")
# The folder under Program Files keeps to ASCII: shortcut targets are also stored in the ANSI code
# page, which cannot spell the game's name everywhere. The Start-menu folder takes the name.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Porune)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ポルネ)
set(CPACK_NSIS_PACKAGE_NAME ポルネ)
set(CPACK_NSIS_DISPLAY_NAME ポルネ)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME porune.exe)
# The shortcut starts the game in the install folder (a shortcut's working folder is the output
# folder at its creation), where the game finds ok.wav and bad.wav by their bare names.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
  "  SetOutPath \"$INSTDIR\"\n  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\ポルネ.lnk\" \"$INSTDIR\\porune.exe\"")
# The list of installed apps shows the installed size (in KiB) beside the version, publisher and
# icon that CPack's script writes there; the uninstaller deletes the whole entry.
set(porune_uninstall_key
  "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2\n  WriteRegDWORD SHCTX \"${porune_uninstall_key}\" \"EstimatedSize\" $0")
# The uninstaller deletes the shortcut, and then the vendor's registry key, which CPack's own
# commands leave behind (emptied) just before these.
set(CPACK_NSIS_DELETE_ICONS_EXTRA
  "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\ポルネ.lnk\"\n  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
include(CPack)
