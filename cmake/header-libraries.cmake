# fast_float (reading numbers) and {fmt} (the digits of the report's numbers),
# both used header-only and alike by every build. Only each library's own
# folder of headers goes on the include path, through a link in the build
# tree: the folder that holds them on the build machine (/usr/include on
# Debian) also holds its C library's headers, which would hide those of a
# cross compiler's target (MinGW, emscripten). The search leaves out the
# cross toolchain's root folders and adds the build machine's usual include
# folders, which such a toolchain may take off the search path.
function(trovel_link_header_library folder header)
  find_path(TROVEL_${folder}_PARENT ${folder}/${header} PATHS /usr/local/include /usr/include
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/header-libraries)
  file(CREATE_LINK ${TROVEL_${folder}_PARENT}/${folder}
       ${CMAKE_BINARY_DIR}/header-libraries/${folder} SYMBOLIC)
endfunction()

trovel_link_header_library(fast_float fast_float.h)
trovel_link_header_library(fmt format.h)

add_library(trovel_header_libraries INTERFACE)
target_include_directories(trovel_header_libraries SYSTEM INTERFACE
                           ${CMAKE_BINARY_DIR}/header-libraries)
target_compile_definitions(trovel_header_libraries INTERFACE FMT_HEADER_ONLY)
