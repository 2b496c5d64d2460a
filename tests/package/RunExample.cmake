cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): one example tool as the host runs it. The tool is
# copied into a folder of its own (RUN_DIR; with ODD_NAME a folder whose name
# is not valid UTF-8), `subhost run` prepares the host file from HOST_FILE,
# starts the tool (a Windows .exe through wine), checks and draws its answer;
# `subhost check` checks the answer once more against the host file, and the
# answer must be exactly EXPECTED_FILE.
include(${CMAKE_CURRENT_LIST_DIR}/PackageScript.cmake)

set(dir ${RUN_DIR})
if(ODD_NAME)
  # The bytes FF FE: no UTF-8 sequence starts with either.
  execute_process(COMMAND printf "\\377\\376" OUTPUT_VARIABLE odd)
  set(dir "${RUN_DIR}/odd-${odd}")
endif()
copy_tool_into(${dir})

set(host ${dir}/host.txt)
file(COPY_FILE ${HOST_FILE} ${host})
run("subhost run" SHOW ${SUBHOST} run ${dir}/${name} --from ${host} -o ${dir}/answer.svg)
run("subhost check" SHOW ${SUBHOST} check ${dir}/JWC_TEMP.TXT --host ${host})

file(READ ${dir}/JWC_TEMP.TXT answer HEX)
file(READ ${EXPECTED_FILE} expected HEX)
if(NOT answer STREQUAL expected)
  file(READ ${dir}/JWC_TEMP.TXT shown)
  file(READ ${EXPECTED_FILE} wanted)
  message(FATAL_ERROR "unexpected answer:\n${shown}\nexpected:\n${wanted}")
endif()
message(STATUS "${name} answered as expected")
