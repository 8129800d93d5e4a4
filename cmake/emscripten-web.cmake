# The browser build: Debian's emscripten, with C++ exceptions on (the run ends
# by an exception its entry catches) and every link given the folder of
# Debian's Node modules, where emscripten's JavaScript optimizer finds acorn.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Where find_path finds the header-only libraries of the build machine
# (fast_float, {fmt}): emscripten searches only its own sysroot.
list(APPEND CMAKE_INCLUDE_PATH /usr/include)
