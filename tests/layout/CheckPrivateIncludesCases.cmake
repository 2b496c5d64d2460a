cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): CheckPrivateIncludes.cmake on small trees made
# here, so that a rule that stops matching (and lets everything pass) is
# seen. Each refused include gets a tree of its own with that one line, and
# must fail naming it; the allowed includes, all in one tree, must pass.
# WORK_DIR: where the trees are made. CHECK: the check script.
set(refused
  "jww|util/internal/EncodingTable.h"
  "jww|../util/internal/Simd.h"
  "jww|app/TreeLine.h"
  "jww|tools/subhost/Host.h"
  "jww|examples/MirrorTool.h"
  "util|jww/JwwGaibu.h"
  "util|../app/TreeLine.h"
  "util|tools/subhost/Host.h"
  "app|util/internal/FileBytes.h"
  "tools|jww/internal/CountedList.h"
  "examples|util/internal/EncodingTable.h"
  "include|jww/internal/ValueRules.h")
set(allowed
  "jww|internal/CountedList.h"
  "jww|util/TextFileBlocks.h"
  "jww|jww/JwwGaibu.h"
  "util|internal/FileBytes.h"
  "util|util/TextFile.h"
  "app|jww/JwwGaibu.h"
  "tools|util/TextFile.h")

# Writes one source per row under `tree` (its folder, a #include of its path).
function(make_tree tree rows)
  file(REMOVE_RECURSE ${tree})
  set(n 0)
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 dir)
    list(GET fields 1 path)
    math(EXPR n "${n} + 1")
    file(WRITE ${tree}/${dir}/Case${n}.cpp "#include \"${path}\"\n")
  endforeach()
endfunction()

function(run_check tree rc_var out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

set(faults "")
set(i 0)
foreach(row IN LISTS refused)
  math(EXPR i "${i} + 1")
  set(tree ${WORK_DIR}/refused${i})
  make_tree(${tree} "${row}")
  run_check(${tree} rc out)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 dir)
  list(GET fields 1 path)
  string(FIND "${out}" "${dir}/Case1.cpp: #include \"${path}\"" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    list(APPEND faults "not refused: ${dir}/ including \"${path}\" (exit ${rc}):\n${out}")
  endif()
endforeach()

make_tree(${WORK_DIR}/allowed "${allowed}")
run_check(${WORK_DIR}/allowed rc out)
if(NOT rc EQUAL 0)
  list(APPEND faults "allowed includes refused (exit ${rc}):\n${out}")
endif()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH refused count)
message(STATUS "the include check refuses each of ${count} includes alone and passes the allowed ones")
