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
