# velmora_version_header(target version): makes the program's version
# header, about/version.h, from `version` (major.minor.patch) in
# <build>/generated/ and puts it on `target`'s include path. The version is
# written once, in project(VERSION ...) of the top CMakeLists.txt.
set(velmora_version_template ${CMAKE_CURRENT_LIST_DIR}/../src/about/version.h.in)

function(velmora_version_header target version)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "The version must be major.minor.patch, not '${version}'.")
  endif()
  # Each number in decimal without padding, as the program shows it.
  math(EXPR VELMORA_VERSION_MAJOR "${CMAKE_MATCH_1}")
  math(EXPR VELMORA_VERSION_MINOR "${CMAKE_MATCH_2}")
  math(EXPR VELMORA_VERSION_PATCH "${CMAKE_MATCH_3}")
  set(VELMORA_VERSION "${VELMORA_VERSION_MAJOR}.${VELMORA_VERSION_MINOR}.${VELMORA_VERSION_PATCH}")
  configure_file(${velmora_version_template} ${CMAKE_BINARY_DIR}/generated/about/version.h @ONLY)
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()

# The version in the top CMakeLists.txt, for builds of their own (fuzz/).
function(velmora_read_project_version variable)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../CMakeLists.txt line
       REGEX "^project\\(velmora VERSION [0-9.]+")
  string(REGEX MATCH "VERSION ([0-9.]+)" found "${line}")
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
