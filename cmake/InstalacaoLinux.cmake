# What `cmake --install` puts on a Linux system, in the standard places, and
# the Debian package that CPack makes of it (cpack -G DEB, or the "package"
# target): the program, its menu entry, its icon in the hicolor theme and
# its AppStream metainfo, its manual page, and the Debian package's
# copyright file and changelog.
include(GNUInstallDirs)

set(LUMIRAL_ID_APLICATIVO br.lumiral.lumiral)
set(LUMIRAL_EXECUTAVEL lumiral)
set(LUMIRAL_RESUMO "${PROJECT_DESCRIPTION}")
set(LUMIRAL_TAMANHOS_ICONE 16 24 32 48 64 128 256)
set(_recursos ${PROJECT_SOURCE_DIR}/ui/recursos)
set(_saida ${PROJECT_BINARY_DIR}/instalacao)

set_target_properties(lumiral PROPERTIES OUTPUT_NAME ${LUMIRAL_EXECUTAVEL})
install(TARGETS lumiral RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${_recursos}/lumiral.desktop.in ${_saida}/${LUMIRAL_ID_APLICATIVO}.desktop @ONLY)
install(FILES ${_saida}/${LUMIRAL_ID_APLICATIVO}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_recursos}/lumiral.metainfo.xml.in ${_saida}/${LUMIRAL_ID_APLICATIVO}.metainfo.xml @ONLY)
install(FILES ${_saida}/${LUMIRAL_ID_APLICATIVO}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian wants them: gzip
# -9 without a name or a time stamp, so that every build gives the same
# bytes.
find_program(LUMIRAL_GZIP NAMES gzip REQUIRED)
configure_file(${_recursos}/lumiral.1.in ${_saida}/${LUMIRAL_EXECUTAVEL}.1 @ONLY)
configure_file(${_recursos}/debian/changelog.in ${_saida}/changelog @ONLY)
# The changelog's latest entry names the version being packaged.
file(STRINGS ${_saida}/changelog _primeira_linha LIMIT_COUNT 1)
if(NOT _primeira_linha MATCHES "^lumiral \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "ui/recursos/debian/changelog.in has no entry for version ${PROJECT_VERSION} "
                      "at the top (it starts with \"${_primeira_linha}\")")
endif()
foreach(_arquivo ${LUMIRAL_EXECUTAVEL}.1 changelog)
  add_custom_command(
    OUTPUT ${_saida}/${_arquivo}.gz
    COMMAND ${LUMIRAL_GZIP} -9 -n -f -k ${_saida}/${_arquivo}
    DEPENDS ${_saida}/${_arquivo}
    COMMENT "Compressing ${_arquivo}"
    VERBATIM)
endforeach()
add_custom_target(documentos_linux ALL DEPENDS ${_saida}/${LUMIRAL_EXECUTAVEL}.1.gz ${_saida}/changelog.gz)
install(FILES ${_saida}/${LUMIRAL_EXECUTAVEL}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The machine-readable copyright file: the project's own files, under the
# licence in LICENSE (Debian calls MIT "Expat").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licenca)
if(NOT _licenca MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line before the licence text")
endif()
set(LUMIRAL_DIREITOS "${CMAKE_MATCH_1}")
# Each line of the text one space in, and an empty line as " .".
string(REGEX REPLACE "\n\n" "\n.\n" _texto "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n\n" "\n.\n" _texto "${_texto}")
string(REGEX REPLACE "\n" "\n " _texto "${_texto}")
set(LUMIRAL_TEXTO_LICENCA " ${_texto}")
configure_file(${_recursos}/debian/copyright.in ${_saida}/copyright @ONLY)
install(FILES ${_saida}/copyright ${_saida}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icon: the Windows icon's drawing, one PNG per size, drawn at build time.
set(_icones)
foreach(_tamanho ${LUMIRAL_TAMANHOS_ICONE})
  list(APPEND _icones ${_saida}/icones/${_tamanho}x${_tamanho}/apps/${LUMIRAL_ID_APLICATIVO}.png)
endforeach()
add_custom_command(
  OUTPUT ${_icones}
  COMMAND ${LUMIRAL_PYTHON} -B ${_recursos}/gerar_icones_png.py ${_saida}/icones ${LUMIRAL_ID_APLICATIVO}
          ${LUMIRAL_TAMANHOS_ICONE}
  DEPENDS ${_recursos}/gerar_icones_png.py ${_recursos}/gerar_icone.py
  COMMENT "Drawing the icon's PNG files"
  VERBATIM)
add_custom_target(icones_linux ALL DEPENDS ${_icones})
install(DIRECTORY ${_saida}/icones/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The Debian package. Its dependencies are what dpkg-shlibdeps finds the
# program linked against, plus libcurl4, which the program opens by its
# soname on the first lookup and which the scan therefore can't see (7.85 is
# the first with CURLOPT_PROTOCOLS_STR). libspeechd2, opened at run time for
# speech while a screen reader runs, is only recommended: without it the
# program stays silent.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumiral)
set(CPACK_PACKAGE_VENDOR "${LUMIRAL_NOME_PRODUTO}")
set(CPACK_PACKAGE_CONTACT "${LUMIRAL_CONTATO}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMIRAL_CONTATO}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${LUMIRAL_RESUMO}")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${_recursos}/debian/descricao.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libspeechd2)
include(CPack)
