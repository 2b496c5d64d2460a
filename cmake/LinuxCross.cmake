# What the Linux cross toolchains share (included by them after they set
# RAMUS_CROSS_TRIPLE and RAMUS_CROSS_QEMU): Debian's cross compiler for the
# triple, its libraries under /usr/<triple>, and the programs started by
# qemu-user with that folder as their root for the dynamic loader and the
# shared libraries.
set(CMAKE_C_COMPILER ${RAMUS_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${RAMUS_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${RAMUS_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest starts the test programs through qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR ${RAMUS_CROSS_QEMU} -L /usr/${RAMUS_CROSS_TRIPLE})
