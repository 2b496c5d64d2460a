cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): fails when a library source or public header holds
# a byte outside ASCII. A compiler that reads sources in the machine's ANSI
# code page (Visual Studio without /utf-8) would read such a byte as another
# character; texts beyond ASCII are written as \u escapes.
set(library_dirs include jww util)
set(offenders "")
foreach(dir IN LISTS library_dirs)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.def)
  foreach(src IN LISTS sources)
    # In hex every ASCII byte is a pair [0-7][0-9a-f]: removing those pairs
    # from the start on leaves nothing exactly when every byte is ASCII.
    file(READ ${src} bytes HEX)
    string(REGEX REPLACE "[0-7][0-9a-f]" "" rest "${bytes}")
    if(NOT rest STREQUAL "")
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${src})
      list(APPEND offenders ${rel})
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "library files with bytes outside ASCII (write \\u escapes):\n  ${text}")
endif()
message(STATUS "the library's sources and public headers are ASCII")
