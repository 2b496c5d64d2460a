# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu: the
# library and its unit tests, run under qemu-user when CTest starts them.
# Its long double is IEEE quadruple precision, in software.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(RAMUS_CROSS_TRIPLE aarch64-linux-gnu)
set(RAMUS_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
