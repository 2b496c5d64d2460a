# Run by CTest (cmake -P): install, build the example against the install,
# run it on a host file in its own folder, and compare its answer.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component JwwGaibu)
foreach(f include/jww/JwwGaibu.h include/util/TextFile.h include/jww/DimText.h include/util/MyFunc.h)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The table of entity kinds and the palette belong to the interface; the library's private
# headers do not.
foreach(f include/jww/EntityKinds.h include/jww/EntityKinds.def include/jww/HostPalette.h)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE installed_private RELATIVE ${prefix} ${prefix}/include/*/internal/*)
if(installed_private)
  message(FATAL_ERROR "private headers installed: ${installed_private}")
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

file(GLOB_RECURSE tool LIST_DIRECTORIES false ${build}/MirrorTool ${build}/MirrorTool.exe)
list(GET tool 0 tool)
get_filename_component(tool_dir ${tool} DIRECTORY)
configure_file(${HOST_FILE} ${tool_dir}/JWC_TEMP.TXT COPYONLY)
run("run the example" ${tool})

file(READ ${tool_dir}/JWC_TEMP.TXT answer HEX)
file(READ ${EXPECTED_FILE} expected HEX)
if(NOT answer STREQUAL expected)
  file(READ ${tool_dir}/JWC_TEMP.TXT shown)
  message(FATAL_ERROR "unexpected answer:\n${shown}")
endif()
message(STATUS "the example answered as expected")
