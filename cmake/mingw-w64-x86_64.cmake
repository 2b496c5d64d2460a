# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# variant, whose std::mutex and std::thread GoogleTest needs). Programs are
# linked statically, so Ramus.exe and the tests need no mingw DLL, and run
# under wine through the emulator script when CTest starts them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAMUS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAMUS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAMUS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RAMUS_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RAMUS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every function and object in a section of its own, so that the linker can
# leave out the unused ones.
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")

# The C and C++ runtimes and winpthreads linked in: only system DLLs remain.
# The sections nothing uses are left out.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")

# CTest (and GoogleTest's discovery) start the test programs through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
