# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, which std::thread and std::jthread need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(velmora_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${velmora_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${velmora_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${velmora_triple}-windres)

# Libraries and packages come only from the mingw sysroot and the prefixes
# the caller adds (Qt and GoogleTest built for Windows); programs run here.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${velmora_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and other built programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
