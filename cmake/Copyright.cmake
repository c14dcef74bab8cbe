# The copyright line as LICENSE states it, and the holder it names, who publishes the program:
#   porune_copyright  "Copyright (c) <year> <holder>"
#   porune_publisher  "<holder>"
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE porune_copyright REGEX "^Copyright " LIMIT_COUNT 1
     ENCODING UTF-8)
if(NOT porune_copyright MATCHES "^Copyright \\([cC]\\) [0-9, -]+ (.+)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) <year> <holder>\"")
endif()
set(porune_publisher "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
