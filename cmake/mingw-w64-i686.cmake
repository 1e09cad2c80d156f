set(LUMIRAL_MINGW_ARQ i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-comum.cmake)
