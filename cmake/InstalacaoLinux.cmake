# What `cmake --install` puts on a Linux system, in the standard places, and
# the Debian package that CPack makes of it (cpack -G DEB, or the "package"
# target): the program, its menu entry, its icon in the hicolor theme and
# its AppStream metainfo.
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

# The icon: the Windows icon's drawing, one PNG per size, drawn at build time.
find_program(LUMIRAL_PYTHON NAMES python3 REQUIRED)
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
set(CPACK_PACKAGE_CONTACT "${LUMIRAL_NOME_PRODUTO}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${LUMIRAL_RESUMO}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libspeechd2)
include(CPack)
