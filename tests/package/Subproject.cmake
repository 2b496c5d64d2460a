cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): the source tree included in another project
# (parent/) with USE = add_subdirectory or FetchContent, on a machine where
# neither Qt nor GoogleTest can be found. Configuring must succeed; only the
# two libraries may be compiled; the parent's empty build type must stay
# empty; its own target myfunc must not clash; no test and no install rule
# of ours may reach it.
include(${CMAKE_CURRENT_LIST_DIR}/PackageScript.cmake)

set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
run("configure the parent" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/parent -B ${build} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DUSE=${USE} -DJWWGAIBU_SOURCE_DIR=${SOURCE_DIR}
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)

file(READ ${build}/parent-build-type.txt build_type)
file(STRINGS ${build}/CMakeCache.txt cached_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type STREQUAL "" OR NOT cached_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]+=$")
  message(FATAL_ERROR "the parent's empty build type was changed: '${build_type}', cache '${cached_type}'")
endif()

run("build the parent" ${CMAKE_COMMAND} --build ${build} --parallel 4)
expect_version(${build}/parent_tool)

# What was built of ours: objects of the two libraries' folders (jww/,
# util/) only, and exactly their two archives.
if(USE STREQUAL "FetchContent")
  set(ours ${build}/_deps/jwwgaibu-build)
else()
  set(ours ${build}/jwwgaibu)
endif()
file(GLOB_RECURSE objects RELATIVE ${ours} ${ours}/*.o)
file(GLOB_RECURSE archives RELATIVE ${ours} ${ours}/*.a)
list(SORT archives)
set(foreign ${objects})
list(FILTER foreign EXCLUDE REGEX "^(jww|util)/CMakeFiles/[^/]+\\.dir/")
if(NOT objects OR foreign OR NOT archives STREQUAL "jww/libjwwgaibu.a;util/libmyfunc.a")
  list(JOIN foreign "\n  " foreign_text)
  message(FATAL_ERROR "more than the library was built:\n  archives: ${archives}\n  other objects:\n  ${foreign_text}")
endif()
list(LENGTH objects object_count)

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} -N OUTPUT_VARIABLE listed)
if(NOT listed MATCHES "Total Tests: 0")
  message(FATAL_ERROR "the parent got tests of ours:\n${listed}")
endif()
run("install the parent" ${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed ${WORK_DIR}/prefix/*)
if(installed)
  message(FATAL_ERROR "the parent's install got files of ours: ${installed}")
endif()
message(STATUS "${USE}: ${object_count} library sources compiled, nothing else of ours")
