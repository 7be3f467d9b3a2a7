# nlohmann-json is header-only, so a cross build can use the build machine's
# copy. Only its own folder is put on the include path: the rest of
# /usr/include belongs to the build machine's C library.
set(host_json_headers /usr/include/nlohmann)
if(NOT EXISTS ${host_json_headers}/json.hpp)
  message(FATAL_ERROR "nlohmann-json headers not found in ${host_json_headers} (Debian: nlohmann-json3-dev)")
endif()
file(COPY ${host_json_headers} DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/host-headers)
