cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): install this build into a scratch prefix and
# build the example tools against the install, as an outside project would.
# The tests of the examples run the tools it built (RunExample.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/PackageScript.cmake)

set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component JwwGaibu)
# The installed headers are exactly the public ones of the source tree
# (include/) and the generated version header, in the package's own folder
# of include/, nothing missing and no private header besides.
file(GLOB_RECURSE public_headers RELATIVE ${SOURCE_INCLUDE_DIR} ${SOURCE_INCLUDE_DIR}/*)
list(APPEND public_headers jww/Version.h)
file(GLOB_RECURSE installed_headers RELATIVE ${prefix}/include/jwwgaibu ${prefix}/include/*)
list(SORT public_headers)
list(SORT installed_headers)
if(NOT public_headers STREQUAL installed_headers)
  message(FATAL_ERROR "installed headers differ from include/:\n  public:    ${public_headers}\n  installed: ${installed_headers}")
endif()
if(NOT "jww/JwwGaibu.h" IN_LIST installed_headers OR NOT "util/MyFunc.h" IN_LIST installed_headers)
  message(FATAL_ERROR "the exchange object's headers are not installed: ${installed_headers}")
endif()

set(config_type ${BUILD_TYPE})
if(config_type STREQUAL "")
  set(config_type Debug)
endif()
run("configure the example" ${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${build} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=${config_type}
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run("build the example" ${CMAKE_COMMAND} --build ${build} --config ${config_type})

message(STATUS "the examples were built against the installed package")
