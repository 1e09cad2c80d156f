# Toolchain para o Windows de 64 bits com os compiladores mingw-w64 (posix) do
# Debian.
set(LUMIRAL_MINGW_ARQ x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-comum.cmake)
