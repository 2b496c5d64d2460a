cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): the library built in Release and in Debug and
# both installed into one prefix. Both configurations' files must be there,
# and a consumer built in each configuration must link its own.
include(${CMAKE_CURRENT_LIST_DIR}/PackageScript.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(config IN ITEMS Release Debug)
  build_library(${config} ${WORK_DIR}/library-${config})
  run("install (${config})" ${CMAKE_COMMAND} --install ${WORK_DIR}/library-${config} --prefix ${prefix}
    --component JwwGaibu)
endforeach()

set(expected_files
  lib/libjwwgaibu.a lib/libmyfunc.a lib/libjwwgaibud.a lib/libmyfuncd.a
  lib/cmake/JwwGaibu/JwwGaibuTargets-release.cmake lib/cmake/JwwGaibu/JwwGaibuTargets-debug.cmake
  lib/pkgconfig/jwwgaibu.pc lib/pkgconfig/jwwgaibud.pc
  include/jwwgaibu/jww/JwwGaibu.h include/jwwgaibu/jww/Version.h
  share/doc/JwwGaibu/LICENSE share/doc/JwwGaibu/CHANGELOG.md)
foreach(file IN LISTS expected_files)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} is missing from the prefix with both configurations")
  endif()
endforeach()

build_cmake_consumer(Release ${prefix} ${WORK_DIR}/consumer-Release "")
build_cmake_consumer(Debug ${prefix} ${WORK_DIR}/consumer-Debug d)
message(STATUS "Release and Debug share the prefix; each consumer links its own libraries")
