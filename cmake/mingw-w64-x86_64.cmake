set(LUMIRAL_MINGW_ARQ x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-comum.cmake)
