cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): fails when a source includes a header that its
# place in the layout does not allow. One row (forbid) per rule: the
# folder, the include paths it may not name (a regular expression over what
# is between the quotes or brackets), and why.
#
# The libraries have no include path into the source tree; their sources
# reach their own private headers by their own folder ("internal/X.h") and
# everything else through include/. The rows keep it so: a library never
# climbs out of its folder ("../"), the exchange library uses the text layer
# through its public headers only, and neither library uses the program,
# the substitute host or the examples.
set(outside "(util|jww)/internal/")
set(climbing "(^|/)\\.\\./")
set(programs "^(app|tools|examples)/")
set(offenders "")
# Adds every include in `dir` whose path matches `forbidden` to the offenders.
function(forbid dir forbidden why)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.def)
  foreach(src IN LISTS sources)
    file(STRINGS ${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" path "${line}")
      if(path MATCHES "${forbidden}")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${src})
        list(APPEND offenders "${rel}: #include \"${path}\" (${why})")
      endif()
    endforeach()
  endforeach()
  set(offenders "${offenders}" PARENT_SCOPE)
endfunction()

forbid(app "${outside}" "a library's private header, from outside the library")
forbid(tools "${outside}" "a library's private header, from outside the library")
forbid(examples "${outside}" "a library's private header, from outside the library")
forbid(include "${outside}" "a library's private header, in the installed interface")
forbid(jww "^util/internal/" "the text layer's private header: jww/ uses include/util/ only")
forbid(jww "${climbing}" "a path out of the library's folder")
forbid(jww "${programs}" "a header of the program, the substitute host or an example")
forbid(util "^jww/" "the exchange library's header: the text layer is below it")
forbid(util "${climbing}" "a path out of the library's folder")
forbid(util "${programs}" "a header of the program, the substitute host or an example")

if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "headers included where the layout does not allow them:\n  ${text}")
endif()
message(STATUS "every include keeps to the layout: the libraries' private headers stay theirs")
