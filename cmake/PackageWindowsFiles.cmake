# Run by cpack for the Windows packages, twice: after it has staged the files (CPACK_PACKAGE_FILES
# unset) and after it has made the package. The packages then hold their files in name order,
# stamped with SOURCE_DATE_EPOCH when it is set, whatever order the file system lists them in:
#   - before: the staged files get that time (the installer stores each file's time), and the
#     installer's lists of files to install and to uninstall are written in name order, for the
#     installer script (NSIS.template.in) to include in place of CPack's own unordered lists;
#   - after: the ZIP is written again from the staged folder, in name order, without the owner
#     and extra times that CPack's writer adds.

# The files and folders below `dir`, relative and sorted by name.
function(porune_staged_entries dir files_out dirs_out)
  file(GLOB_RECURSE files RELATIVE ${dir} ${dir}/*)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  set(dirs ${entries})
  if(files)
    list(REMOVE_ITEM dirs ${files})
  endif()
  list(SORT files)
  list(SORT dirs)
  set(${files_out} ${files} PARENT_SCOPE)
  set(${dirs_out} ${dirs} PARENT_SCOPE)
endfunction()

if(NOT DEFINED CPACK_PACKAGE_FILES)
  set(staged ${CPACK_TEMPORARY_DIRECTORY})
  porune_staged_entries(${staged} files dirs)
  if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    foreach(entry IN LISTS files dirs)
      execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${staged}/${entry}
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
  if(CPACK_GENERATOR STREQUAL "NSIS")
    set(install "  SetDateSave on\n")
    set(uninstall "")
    foreach(dir "" ${dirs})
      string(REPLACE "/" "\\" windir "${dir}")
      set(target "$INSTDIR")
      if(NOT dir STREQUAL "")
        set(target "$INSTDIR\\${windir}")
      endif()
      string(APPEND install "  SetOutPath \"${target}\"\n")
      foreach(f IN LISTS files)
        get_filename_component(parent "${f}" DIRECTORY)
        if(parent STREQUAL dir)
          string(REPLACE "/" "\\" winf "${f}")
          string(APPEND install "  File \"\${INST_DIR}\\${winf}\"\n")
          string(APPEND uninstall "  Delete \"$INSTDIR\\${winf}\"\n")
        endif()
      endforeach()
    endforeach()
    if(dirs)
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    endif()
    string(APPEND install "  SetDateSave off\n")
    # Deepest folders first, so that each is empty when it goes.
    set(reversed ${dirs})
    list(REVERSE reversed)
    foreach(dir IN LISTS reversed)
      string(REPLACE "/" "\\" windir "${dir}")
      string(APPEND uninstall "  RMDir \"$INSTDIR\\${windir}\"\n")
    endforeach()
    file(WRITE ${staged}/../porune-install.nsh "${install}")
    file(WRITE ${staged}/../porune-uninstall.nsh "${uninstall}")
  endif()
  return()
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    get_filename_component(parent ${package} DIRECTORY)
    get_filename_component(top ${package} NAME_WLE)
    porune_staged_entries(${parent}/${top} files dirs)
    list(TRANSFORM files PREPEND ${top}/)
    file(REMOVE ${package})
    # -X: no owner or extra times; -D: no folder entries, as CPack writes none. The members'
    # times are written in the zone's local time: UTC, the same for everyone.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -D ${package} ${files}
                    WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
