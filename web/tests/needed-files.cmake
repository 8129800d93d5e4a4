# Usage: cmake -DHOW=<what makes them> -P needed-files.cmake <file or folder>...
# Fails naming each one that is missing and what makes it, so that the web
# preset's tests say what they lack before they run, instead of each failing
# on its own.
set(missing "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 3 ${last})
  if(NOT EXISTS "${CMAKE_ARGV${i}}")
    string(APPEND missing "\n  ${CMAKE_ARGV${i}}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "missing:${missing}\n${HOW}")
endif()
