# O CMake anterior ao 3.27 acha o wxWidgets sem um alvo importado (e o
# wxWidgets do Debian não traz configuração de pacote), por isso o alvo é
# feito aqui a partir do que o FindwxWidgets informa.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
if(NOT TARGET wxWidgets::wxWidgets)
  add_library(wxWidgets::wxWidgets INTERFACE IMPORTED)
  set_target_properties(wxWidgets::wxWidgets PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${wxWidgets_INCLUDE_DIRS}"
    INTERFACE_COMPILE_DEFINITIONS "${wxWidgets_DEFINITIONS}"
    INTERFACE_LINK_LIBRARIES "${wxWidgets_LIBRARIES}")
  if(wxWidgets_CXX_FLAGS)
    separate_arguments(_wx_opcoes UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
    set_property(TARGET wxWidgets::wxWidgets PROPERTY INTERFACE_COMPILE_OPTIONS ${_wx_opcoes})
  endif()
endif()
