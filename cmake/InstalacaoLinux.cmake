# O que o `cmake --install` põe num sistema Linux, nos lugares de costume; o
# pacote Debian instala por aqui.
include(GNUInstallDirs)

set(LUMIRAL_ID_APLICATIVO br.lumiral.lumiral)
set(LUMIRAL_EXECUTAVEL lumiral)
set(LUMIRAL_RESUMO "${PROJECT_DESCRIPTION}")
set(LUMIRAL_TAMANHOS_ICONE 16 24 32 48 64 128 256)
set(_recursos ${PROJECT_SOURCE_DIR}/ui/recursos)
set(_saida ${PROJECT_BINARY_DIR}/instalacao)

set_target_properties(lumiral PROPERTIES OUTPUT_NAME ${LUMIRAL_EXECUTAVEL})
install(TARGETS lumiral RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# As versões publicadas, para a metainfo.
set(LUMIRAL_RELEASES_XML "")
foreach(_versao_data IN LISTS LUMIRAL_VERSOES_PUBLICADAS)
  string(REPLACE "=" ";" _versao_data "${_versao_data}")
  list(GET _versao_data 0 _versao)
  list(GET _versao_data 1 _data)
  string(APPEND LUMIRAL_RELEASES_XML "\n    <release version=\"${_versao}\" date=\"${_data}\"/>")
endforeach()

configure_file(${_recursos}/lumiral.desktop.in ${_saida}/${LUMIRAL_ID_APLICATIVO}.desktop @ONLY)
install(FILES ${_saida}/${LUMIRAL_ID_APLICATIVO}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_recursos}/lumiral.metainfo.xml.in ${_saida}/${LUMIRAL_ID_APLICATIVO}.metainfo.xml @ONLY)
install(FILES ${_saida}/${LUMIRAL_ID_APLICATIVO}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# As páginas de manual: a inglesa no lugar de sempre, a portuguesa onde o man
# a procura para um locale pt_BR. Quem as comprime é quem as empacota.
configure_file(${_recursos}/lumiral.1.in ${_saida}/man/man1/${LUMIRAL_EXECUTAVEL}.1 @ONLY)
configure_file(${_recursos}/lumiral.pt_BR.1.in ${_saida}/man/pt_BR/man1/${LUMIRAL_EXECUTAVEL}.1 @ONLY)
install(FILES ${_saida}/man/man1/${LUMIRAL_EXECUTAVEL}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_saida}/man/pt_BR/man1/${LUMIRAL_EXECUTAVEL}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/pt_BR/man1)

# O mesmo desenho do ícone do Windows, um PNG por tamanho.
set(_icones)
foreach(_tamanho ${LUMIRAL_TAMANHOS_ICONE})
  list(APPEND _icones ${_saida}/icones/${_tamanho}x${_tamanho}/apps/${LUMIRAL_ID_APLICATIVO}.png)
endforeach()
add_custom_command(
  OUTPUT ${_icones}
  COMMAND ${LUMIRAL_PYTHON} -B ${_recursos}/gerar_icones_png.py ${_saida}/icones ${LUMIRAL_ID_APLICATIVO}
          ${LUMIRAL_TAMANHOS_ICONE}
  DEPENDS ${_recursos}/gerar_icones_png.py ${_recursos}/gerar_icone.py
  COMMENT "Desenhando os arquivos PNG do ícone"
  VERBATIM)
add_custom_target(icones_linux ALL DEPENDS ${_icones})
install(DIRECTORY ${_saida}/icones/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
