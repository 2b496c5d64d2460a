# The project's compiler warnings, carried by one interface target that every
# target of ours links (PRIVATE, so that a tool built on the installed library
# keeps its own choice). RAMUS_WERROR turns them into errors; the CI
# configurations set it.
add_library(ramus_warnings INTERFACE)

# No contraction of a*b+c into fused multiply-adds: the same source gives the
# same bits on every platform, and the double-double arithmetic of the
# portable maths relies on each product being rounded on its own. MSVC's
# /fp:precise (its default) does not contract; clang, clang-cl included, does
# by default, so it is told not to.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  if(MSVC)
    target_compile_options(ramus_warnings INTERFACE /clang:-ffp-contract=off)
  else()
    target_compile_options(ramus_warnings INTERFACE -ffp-contract=off)
  endif()
endif()

# Visual Studio (and clang-cl): a few standard switches only, since nothing
# here can try them. /utf-8 reads the sources as UTF-8, whatever the
# machine's ANSI code page. The rest of this file is for g++ and clang.
if(MSVC)
  target_compile_options(ramus_warnings INTERFACE /W4 /permissive- /utf-8 $<$<BOOL:${RAMUS_WERROR}>:/WX>)
  return()
endif()

target_compile_options(ramus_warnings INTERFACE
  -Wall
  -Wextra
  -Wnon-virtual-dtor
  -Woverloaded-virtual
  -Wsuggest-override
  -Wold-style-cast
  -Wcast-qual
  -Wextra-semi
  -Wimplicit-fallthrough
  -Wundef)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(ramus_warnings INTERFACE -Wduplicated-cond -Wlogical-op)
endif()

if(RAMUS_WERROR)
  target_compile_options(ramus_warnings INTERFACE -Werror)
endif()
