# Shared part of the mingw-w64 toolchain files. The including file sets
# LUMIRAL_MINGW_ARQ (x86_64 or i686) first.
#
# The static libraries built for Windows (wxWidgets, libcurl, the JSON
# headers) are found through LUMIRAL_PREFIXOS_WINDOWS, a list of install
# prefixes, given on the command line or in the environment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${LUMIRAL_MINGW_ARQ})

set(_alvo ${LUMIRAL_MINGW_ARQ}-w64-mingw32)
set(CMAKE_C_COMPILER ${_alvo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_alvo}-g++-posix)
set(CMAKE_RC_COMPILER ${_alvo}-windres)

if(NOT LUMIRAL_PREFIXOS_WINDOWS AND DEFINED ENV{LUMIRAL_PREFIXOS_WINDOWS})
  set(LUMIRAL_PREFIXOS_WINDOWS "$ENV{LUMIRAL_PREFIXOS_WINDOWS}")
endif()
# try_compile projects see the same prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMIRAL_PREFIXOS_WINDOWS)

set(CMAKE_FIND_ROOT_PATH /usr/${_alvo} ${LUMIRAL_PREFIXOS_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static: the program needs no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Lets CTest run the cross-built test programs under Wine. A 64-bit program
# goes straight to Wine's 64-bit loader: once the 32-bit Wine is installed
# too, Debian's wine command starts it as a separate process, so that its
# pid is not the one a test started and would stop.
if(LUMIRAL_MINGW_ARQ STREQUAL "x86_64")
  set(_carregadores_wine wine64 wine)
else()
  set(_carregadores_wine wine)
endif()
find_program(LUMIRAL_WINE NAMES ${_carregadores_wine} PATHS /usr/lib/wine)
if(LUMIRAL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMIRAL_WINE})
endif()
# ...and lists the tests of a GoogleTest program when CTest runs, not while
# building, so that a build needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
