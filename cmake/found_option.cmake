# velmora_found_option(<option> "<help>" "<what is missing>" <variable>...)
# An option that is on by default where every <variable> is true (what it
# needs was found), and that stops the configuration with a message naming
# what is missing when it is turned on without it.
function(velmora_found_option option help missing)
  set(found ON)
  foreach(variable ${ARGN})
    if(NOT ${variable})
      set(found OFF)
    endif()
  endforeach()
  option(${option} "${help}" ${found})
  if(${option} AND NOT found)
    message(FATAL_ERROR "${option} is on, but ${missing} was not found. "
                        "Install it or configure with -D${option}=OFF.")
  endif()
endfunction()
