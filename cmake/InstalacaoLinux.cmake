# O que o `cmake --install` põe num sistema Linux, nos lugares de costume, e
# o pacote Debian que o CPack faz disso (cpack -G DEB, ou o alvo "package"): o
# programa, a entrada dele no menu, o ícone no tema hicolor e a metainfo
# AppStream, a página de manual, e o arquivo copyright e o changelog do pacote
# Debian.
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

# A página de manual e o changelog, comprimidos como o Debian os quer: gzip
# -9 sem nome nem data e hora, para que toda construção dê os mesmos bytes.
find_program(LUMIRAL_GZIP NAMES gzip REQUIRED)
configure_file(${_recursos}/lumiral.1.in ${_saida}/${LUMIRAL_EXECUTAVEL}.1 @ONLY)
configure_file(${_recursos}/debian/changelog.in ${_saida}/changelog @ONLY)
# A entrada mais recente do changelog indica a versão que está sendo
# empacotada.
file(STRINGS ${_saida}/changelog _primeira_linha LIMIT_COUNT 1)
if(NOT _primeira_linha MATCHES "^lumiral \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "ui/recursos/debian/changelog.in não tem no alto uma entrada para a versão "
                      "${PROJECT_VERSION} (ele começa com \"${_primeira_linha}\")")
endif()
foreach(_arquivo ${LUMIRAL_EXECUTAVEL}.1 changelog)
  add_custom_command(
    OUTPUT ${_saida}/${_arquivo}.gz
    COMMAND ${LUMIRAL_GZIP} -9 -n -f -k ${_saida}/${_arquivo}
    DEPENDS ${_saida}/${_arquivo}
    COMMENT "Comprimindo ${_arquivo}"
    VERBATIM)
endforeach()
add_custom_target(documentos_linux ALL DEPENDS ${_saida}/${LUMIRAL_EXECUTAVEL}.1.gz ${_saida}/changelog.gz)
install(FILES ${_saida}/${LUMIRAL_EXECUTAVEL}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# O arquivo copyright legível por máquina: os arquivos do próprio projeto, sob
# a licença de LICENSE (o Debian chama a MIT de "Expat").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licenca)
if(NOT _licenca MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: falta uma linha \"Copyright (c) ...\" antes do texto da licença")
endif()
set(LUMIRAL_DIREITOS "${CMAKE_MATCH_1}")
# Cada linha do texto recuada um espaço, e uma linha vazia como " .".
string(REGEX REPLACE "\n\n" "\n.\n" _texto "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n\n" "\n.\n" _texto "${_texto}")
string(REGEX REPLACE "\n" "\n " _texto "${_texto}")
set(LUMIRAL_TEXTO_LICENCA " ${_texto}")
configure_file(${_recursos}/debian/copyright.in ${_saida}/copyright @ONLY)
install(FILES ${_saida}/copyright ${_saida}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# O ícone: o mesmo desenho do ícone do Windows, um PNG por tamanho, desenhado
# na construção.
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

# O pacote Debian. As dependências dele são o que o dpkg-shlibdeps acha a
# partir das bibliotecas ligadas ao programa, mais a libcurl4, que o programa
# abre pelo soname logo depois de mostrar a janela e que por isso a varredura
# não enxerga (a 7.85 é a primeira com CURLOPT_PROTOCOLS_STR). A libspeechd2,
# aberta em tempo de execução para falar enquanto um leitor de telas roda, é
# só recomendada: sem ela, o programa fica em silêncio.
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
