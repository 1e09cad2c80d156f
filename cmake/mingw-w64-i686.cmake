# Toolchain for 32-bit Windows with Debian's mingw-w64 posix-threads compilers.
set(LUMIRAL_MINGW_ARQ i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-comum.cmake)
