# The common ground of the package tests' scripts (run by CTest as
# cmake -P, each including this file after its cmake_policy line).

# Runs one step of the test; a step that fails ends the test with its output.
# With SHOW the output of a step that succeeds is shown too.
function(run what)
  cmake_parse_arguments(PARSE_ARGV 1 step "SHOW" "" "")
  execute_process(COMMAND ${step_UNPARSED_ARGUMENTS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  if(step_SHOW)
    message(STATUS "${what}:\n${out}${err}")
  endif()
endfunction()

# A fresh RUN_DIR with a copy of TOOL in `dir` (RUN_DIR or a folder in it);
# sets `name` to the tool's file name.
function(copy_tool_into dir)
  file(REMOVE_RECURSE ${RUN_DIR})
  file(MAKE_DIRECTORY ${dir})
  get_filename_component(tool_name ${TOOL} NAME)
  file(COPY_FILE ${TOOL} ${dir}/${tool_name})
  set(name ${tool_name} PARENT_SCOPE)
endfunction()

# The scratch builds below use these, passed by CTest: SOURCE_DIR (this
# project), CONSUMER_DIR (consumer/), GENERATOR (Ninja: the link command is
# read back with ninja -t commands), CXX_COMPILER, VERSION (the project's).
set(library_only_options -DRAMUS_PROGRAM=OFF -DRAMUS_TESTS=OFF -DRAMUS_GUI=OFF -DRAMUS_TOOLS=OFF
                         -DRAMUS_FUZZ_TARGET=OFF -DRAMUS_DOCS=OFF -DRAMUS_INSTALL=ON)

# The library alone, built in `config` in `dir`.
function(build_library config dir)
  run("configure the library (${config})" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${config} ${library_only_options})
  run("build the library (${config})" ${CMAKE_COMMAND} --build ${dir} --parallel 4)
endfunction()

# Runs `program`, which must print the project's version.
function(expect_version program)
  execute_process(COMMAND ${program} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${program} failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT out STREQUAL "JwwGaibu ${VERSION}\n")
    message(FATAL_ERROR "${program} printed '${out}', expected 'JwwGaibu ${VERSION}'")
  endif()
endfunction()

# The consumer built in `config` in `dir` with find_package from `prefix`;
# its link command must name the libraries ending in `postfix`.
function(build_cmake_consumer config prefix dir postfix)
  run("configure the consumer (${config})" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${dir} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${config} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run("build the consumer (${config})" ${CMAKE_COMMAND} --build ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${dir} -- -t commands consumer OUTPUT_VARIABLE commands)
  foreach(lib IN ITEMS libjwwgaibu libmyfunc)
    if(NOT commands MATCHES "${prefix}/lib/${lib}${postfix}\\.a")
      message(FATAL_ERROR "the ${config} consumer does not link ${prefix}/lib/${lib}${postfix}.a:\n${commands}")
    endif()
  endforeach()
  expect_version(${dir}/consumer)
endfunction()

# The consumer compiled and linked with `pkg-config --cflags --libs` of
# `pc_file` (a file name, found in `pc_dir`) alone, into `program`.
function(build_pkg_config_consumer pc_file pc_dir program)
  get_filename_component(pc_name ${pc_file} NAME_WE)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  set(ENV{PKG_CONFIG_LIBDIR} ${pc_dir})  # none of the machine's packages
  execute_process(COMMAND pkg-config --cflags --libs ${pc_name} RESULT_VARIABLE rc OUTPUT_VARIABLE flags
                  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config --cflags --libs ${pc_name} failed (${rc}): ${err}")
  endif()
  execute_process(COMMAND pkg-config --modversion ${pc_name} OUTPUT_VARIABLE pc_version
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT pc_version STREQUAL VERSION)
    message(FATAL_ERROR "pkg-config says version '${pc_version}' for ${pc_name}, expected ${VERSION}")
  endif()
  separate_arguments(flag_list UNIX_COMMAND "${flags}")
  run("compile the consumer with ${flags}" ${CXX_COMPILER} -std=c++20 ${CONSUMER_DIR}/Consumer.cpp ${flag_list}
    -o ${program})
  expect_version(${program})
  message(STATUS "built with pkg-config's ${flags}")
endfunction()
