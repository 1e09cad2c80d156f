# Quem inclui este define antes LUMIRAL_MINGW_ARQ (x86_64 ou i686). As
# bibliotecas estáticas para Windows são achadas em LUMIRAL_PREFIXOS_WINDOWS
# (linha de comando ou ambiente).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${LUMIRAL_MINGW_ARQ})

set(_alvo ${LUMIRAL_MINGW_ARQ}-w64-mingw32)
set(CMAKE_C_COMPILER ${_alvo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_alvo}-g++-posix)
set(CMAKE_RC_COMPILER ${_alvo}-windres)

if(NOT LUMIRAL_PREFIXOS_WINDOWS AND DEFINED ENV{LUMIRAL_PREFIXOS_WINDOWS})
  set(LUMIRAL_PREFIXOS_WINDOWS "$ENV{LUMIRAL_PREFIXOS_WINDOWS}")
endif()
# Os projetos de try_compile veem os mesmos prefixos.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMIRAL_PREFIXOS_WINDOWS)

set(CMAKE_FIND_ROOT_PATH /usr/${_alvo} ${LUMIRAL_PREFIXOS_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nenhuma DLL além das do próprio Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Um programa de 64 bits vai direto ao carregador de 64 bits do Wine: com o de
# 32 também instalado, o comando wine do Debian o inicia como um processo à
# parte, e o pid deixa de ser o que se iniciou.
if(LUMIRAL_MINGW_ARQ STREQUAL "x86_64")
  set(_carregadores_wine wine64 wine)
else()
  set(_carregadores_wine wine)
endif()
find_program(LUMIRAL_WINE NAMES ${_carregadores_wine} PATHS /usr/lib/wine)
if(LUMIRAL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMIRAL_WINE})
endif()
# Para que construir não precise do Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
