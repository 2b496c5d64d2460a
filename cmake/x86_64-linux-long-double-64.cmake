# x86-64 Linux with a 64-bit long double (-mlong-double-64), as Visual Studio
# has it: what the library computes must not depend on the 80-bit format.
# The system's C++ libraries were compiled with the 80-bit long double, so
# this counts as a target of its own: a cross build, with GoogleTest compiled
# from source and nothing of the host's but the standard library linked. The
# programs run directly.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-mlong-double-64")
set(CMAKE_CXX_FLAGS_INIT "-mlong-double-64")
