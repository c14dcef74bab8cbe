# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix-threads variant, whose
# C++ runtime has std::thread and friends). Programs built with it run on Linux under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PORUNE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PORUNE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PORUNE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PORUNE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PORUNE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
