# Installs the exchange library as a product for other external tools: the
# public headers, the static libraries myfunc and jwwgaibu, and a CMake
# package, so that a tool needs no more than
#
#   find_package(JwwGaibu REQUIRED)
#   target_link_libraries(tool PRIVATE JwwGaibu::jwwgaibu)
#
# Everything here belongs to the install component "JwwGaibu":
#   cmake --install <build> --prefix <dir> --component JwwGaibu
include(CMakePackageConfigHelpers)

set(JWWGAIBU_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/JwwGaibu)

# The headers come from the targets' HEADERS file sets, so the installed
# interface is exactly what the targets declare public (include/util/,
# include/jww/); the private headers in util/internal/ and jww/internal/
# belong to no file set and are never installed.
install(TARGETS myfunc jwwgaibu
  EXPORT JwwGaibuTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT JwwGaibu
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT JwwGaibu)

install(EXPORT JwwGaibuTargets
  NAMESPACE JwwGaibu::
  DESTINATION ${JWWGAIBU_PACKAGE_DIR} COMPONENT JwwGaibu)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/JwwGaibuConfig.cmake.in
  ${PROJECT_BINARY_DIR}/JwwGaibuConfig.cmake
  INSTALL_DESTINATION ${JWWGAIBU_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/JwwGaibuConfig.cmake
    ${PROJECT_BINARY_DIR}/JwwGaibuConfigVersion.cmake
  DESTINATION ${JWWGAIBU_PACKAGE_DIR} COMPONENT JwwGaibu)
