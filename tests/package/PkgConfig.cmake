cmake_policy(VERSION 3.25)
# Run by CTest (cmake -P): consumers compiled with nothing but pkg-config's
# flags, against the prefix with both configurations (TwoConfigs.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/PackageScript.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR}/pkg-config)
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config)
build_pkg_config_consumer(jwwgaibu.pc ${prefix}/lib/pkgconfig ${WORK_DIR}/pkg-config/consumer)
build_pkg_config_consumer(jwwgaibud.pc ${prefix}/lib/pkgconfig ${WORK_DIR}/pkg-config/consumer-debug)
