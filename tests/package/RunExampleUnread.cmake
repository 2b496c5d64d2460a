cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): one example tool started directly, the way the
# host starts it, on a host file that cannot be read and on none at all.
# JWC_TEMP.TXT a folder: the tool answers nothing, fails, and says so in one
# line on the error stream. No JWC_TEMP.TXT: the tool answers an empty
# request and succeeds.
include(${CMAKE_CURRENT_LIST_DIR}/PackageScript.cmake)

set(dir ${RUN_DIR})
copy_tool_into(${dir})
set(answer ${dir}/JWC_TEMP.TXT)

file(MAKE_DIRECTORY ${answer})
execute_process(COMMAND ${dir}/${name} WORKING_DIRECTORY ${RUN_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "${name} succeeded on an unreadable JWC_TEMP.TXT:\n${out}${err}")
endif()
if(NOT IS_DIRECTORY ${answer})
  message(FATAL_ERROR "${name} replaced the unreadable JWC_TEMP.TXT")
endif()
string(REGEX MATCHALL "\n" breaks "${err}")
list(LENGTH breaks lines)
if(NOT lines EQUAL 1 OR NOT err MATCHES "JWC_TEMP.TXT")
  message(FATAL_ERROR "${name} should name JWC_TEMP.TXT in one line on the error stream, gave:\n${err}")
endif()
message(STATUS "${name} refused the unreadable file (${rc}): ${err}")

file(REMOVE_RECURSE ${answer})
execute_process(COMMAND ${dir}/${name} WORKING_DIRECTORY ${RUN_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${answer} OR IS_DIRECTORY ${answer})
  message(FATAL_ERROR "${name} should answer when there is no JWC_TEMP.TXT (${rc}):\n${out}${err}")
endif()
message(STATUS "${name} answered without a host file")
