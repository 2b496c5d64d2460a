# Tests of the Windows build: GoogleTest is compiled from Debian's sources
# with the cross compiler (there is no mingw package of it), and the test
# programs that do not yet run on Windows are named here.

set(RAMUS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
if(NOT EXISTS ${RAMUS_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${RAMUS_GOOGLETEST_SOURCE} (package googletest)")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${RAMUS_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  # Third-party code: its warnings are not ours to fix.
  target_compile_options(${lib} PRIVATE -w)
  get_target_property(includes ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}")
endforeach()

# Test programs whose file cases still assume POSIX (mkdtemp, setenv, file
# modes, symlinks, resource limits) and do not compile for Windows yet: their
# file layer gets its Windows forms and tests separately.
set(RAMUS_WINDOWS_UNBUILT_TESTS
  TextFile_test       # mkdtemp, chmod modes, std::string paths
  SaveTempFile_test   # mkdtemp, sys/resource.h, symlinks
  DatFile_test        # chmod modes, read-only folders
)
# Cases left out of a program that otherwise runs: gtest filters by program.
set(RAMUS_WINDOWS_TEST_FILTER_MyFunc_test "-FilesTest.*")  # symlinks, "/" names
# The platform's cos differs from glibc's in the last bits, and this case
# pins glibc's digits; the tree's own portable trigonometry removes the gap.
set(RAMUS_WINDOWS_TEST_FILTER_TreeLine_test "-TreeLineTest.HalfAngle180WritesBothCoincidingBranches")
