# CMake before 3.27 finds wxWidgets without an imported target (and Debian's
# wxWidgets ships no package config), so make the target from what
# FindwxWidgets reports.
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
