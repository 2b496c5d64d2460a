# Cross build for 32-bit ARM Linux (hard-float) with Debian's
# g++-arm-linux-gnueabihf: the library and its unit tests, run under
# qemu-user when CTest starts them. A 32-bit target: no 128-bit integer,
# size_t of 32 bits.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(RAMUS_CROSS_TRIPLE arm-linux-gnueabihf)
set(RAMUS_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
