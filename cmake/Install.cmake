# Installs the exchange library as a product for other external tools: the
# public headers, the static libraries myfunc and jwwgaibu, a CMake package,
# a pkg-config file and the licence, so that a tool needs no more than
#
#   find_package(JwwGaibu REQUIRED)
#   target_link_libraries(tool PRIVATE JwwGaibu::jwwgaibu)
#
# Everything here belongs to the install component "JwwGaibu":
#   cmake --install <build> --prefix <dir> --component JwwGaibu
#
# <prefix>/include/jwwgaibu/{jww,util}/    the public headers
# <prefix>/lib/libjwwgaibu.a, libmyfunc.a  (Debug: libjwwgaibud.a, libmyfuncd.a)
# <prefix>/lib/cmake/JwwGaibu/             the CMake package
# <prefix>/lib/pkgconfig/jwwgaibu.pc       (Debug: jwwgaibud.pc)
# <prefix>/share/doc/JwwGaibu/             LICENSE, CHANGELOG.md
include(CMakePackageConfigHelpers)

set(JWWGAIBU_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/JwwGaibu)
set(JWWGAIBU_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/jwwgaibu)
set(JWWGAIBU_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(JWWGAIBU_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/JwwGaibu)

# The headers come from the targets' HEADERS file sets, so the installed
# interface is exactly what the targets declare public (include/util/,
# include/jww/ and the generated jww/Version.h); the private headers in
# util/internal/ and jww/internal/ belong to no file set and are never
# installed. They go into a folder of the package's own name, which the
# installed targets put on the include path: a tool keeps writing
# #include "jww/JwwGaibu.h".
install(TARGETS ramus_myfunc ramus_jwwgaibu
  EXPORT JwwGaibuTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT JwwGaibu
  FILE_SET HEADERS DESTINATION ${JWWGAIBU_INCLUDE_DIR} COMPONENT JwwGaibu)

# One JwwGaibuTargets-<config>.cmake per configuration, each naming its own
# files: Debug and Release installed in one prefix both stay usable.
install(EXPORT JwwGaibuTargets
  NAMESPACE JwwGaibu::
  DESTINATION ${JWWGAIBU_PACKAGE_DIR} COMPONENT JwwGaibu)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/JwwGaibuConfig.cmake.in
  ${PROJECT_BINARY_DIR}/JwwGaibuConfig.cmake
  INSTALL_DESTINATION ${JWWGAIBU_PACKAGE_DIR})
# Any 1.x library takes a tool written for 1.0 (CHANGELOG.md says what that
# promises).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/JwwGaibuConfig.cmake
    ${PROJECT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
  DESTINATION ${JWWGAIBU_PACKAGE_DIR} COMPONENT JwwGaibu)

# pkg-config: the prefix is found from the .pc file's own folder, so the
# installed tree can be moved. Libs lists jwwgaibu before myfunc, which it
# uses, and the system libraries myfunc needs; a Debug install has its own
# file naming its own libraries.
# An absolute include or library folder is written as it is (the package
# then names it and cannot be moved).
if(IS_ABSOLUTE ${JWWGAIBU_PKGCONFIG_DIR} OR IS_ABSOLUTE ${JWWGAIBU_INCLUDE_DIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(JWWGAIBU_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH to_prefix /prefix/${JWWGAIBU_PKGCONFIG_DIR} /prefix)
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  set(JWWGAIBU_PC_PREFIX "\${pcfiledir}/${to_prefix}")
endif()
foreach(kind IN ITEMS INCLUDE LIB)
  set(folder ${JWWGAIBU_INCLUDE_DIR})
  if(kind STREQUAL "LIB")
    set(folder ${CMAKE_INSTALL_LIBDIR})
  endif()
  if(IS_ABSOLUTE ${folder})
    set(JWWGAIBU_PC_${kind}DIR ${folder})
  else()
    set(JWWGAIBU_PC_${kind}DIR "\${prefix}/${folder}")
  endif()
endforeach()
set(JWWGAIBU_PC_SYSTEM_LIBS "")
foreach(lib IN LISTS CMAKE_DL_LIBS)
  string(APPEND JWWGAIBU_PC_SYSTEM_LIBS " -l${lib}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/jwwgaibu.pc.in ${PROJECT_BINARY_DIR}/jwwgaibu.pc.in @ONLY)
set(JWWGAIBU_PC_FILE ${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/jwwgaibu$<$<CONFIG:Debug>:${RAMUS_DEBUG_POSTFIX}>.pc)
file(GENERATE OUTPUT ${JWWGAIBU_PC_FILE} INPUT ${PROJECT_BINARY_DIR}/jwwgaibu.pc.in)
install(FILES ${JWWGAIBU_PC_FILE} DESTINATION ${JWWGAIBU_PKGCONFIG_DIR} COMPONENT JwwGaibu)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${JWWGAIBU_DOC_DIR} COMPONENT JwwGaibu)
