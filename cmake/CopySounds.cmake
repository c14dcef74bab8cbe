# The game opens its sounds by bare name from its working directory: keep a copy of both next to
# every executable.
function(porune_copy_sounds_next_to_executables)
  set(asset_dir ${PROJECT_SOURCE_DIR}/assets)
  set(copies)
  foreach(sound ok.wav bad.wav)
    add_custom_command(
      OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${sound}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${asset_dir}/${sound}
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${sound}
      DEPENDS ${asset_dir}/${sound}
      COMMENT "Copying ${sound} next to the executables")
    list(APPEND copies ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${sound})
  endforeach()
  add_custom_target(porune_sounds ALL DEPENDS ${copies})
endfunction()
