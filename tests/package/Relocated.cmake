cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): the package installed into one prefix and then
# moved; consumers built against the new place, with CMake and with
# pkg-config, must find and link it there. The Release library comes from
# TwoConfigs.cmake's build.
include(${CMAKE_CURRENT_LIST_DIR}/PackageScript.cmake)

set(installed ${WORK_DIR}/relocated/installed-here)
set(moved ${WORK_DIR}/relocated/moved-there)
file(REMOVE_RECURSE ${WORK_DIR}/relocated)
run("install" ${CMAKE_COMMAND} --install ${WORK_DIR}/library-Release --prefix ${installed} --component JwwGaibu)
file(RENAME ${installed} ${moved})

# No installed file may still name the first place.
file(GLOB_RECURSE package_files ${moved}/lib/cmake/* ${moved}/lib/pkgconfig/*)
foreach(file IN LISTS package_files)
  file(READ ${file} text)
  string(FIND "${text}" "${installed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} names the prefix it was installed into:\n${text}")
  endif()
endforeach()

build_cmake_consumer(Release ${moved} ${WORK_DIR}/relocated/consumer "")
build_pkg_config_consumer(jwwgaibu.pc ${moved}/lib/pkgconfig ${WORK_DIR}/relocated/consumer-pkg-config)
message(STATUS "the moved package serves CMake and pkg-config consumers")
