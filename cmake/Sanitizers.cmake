# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build, defined
# once. With RAMUS_SANITIZE the interface target ramus_sanitizers carries the
# flags; the libraries pass it on to everything that links them, and targets
# that do not link a library of ours link it themselves. The flag lists are
# also given to outside builds that link this build's static libraries (the
# installed-package test), which need the same runtime.
set(RAMUS_SANITIZER_COMPILE_FLAGS "")
set(RAMUS_SANITIZER_LINK_FLAGS "")
if(RAMUS_SANITIZE)
  # Undefined behaviour stops the program, as a memory error does, so that a
  # test cannot pass over it. A real number converted to an integer it does
  # not fit is undefined too, but not part of "undefined": it is asked for by
  # name (g++ and clang both take it).
  set(RAMUS_SANITIZER_COMPILE_FLAGS -fsanitize=address,undefined,float-cast-overflow
                                    -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  set(RAMUS_SANITIZER_LINK_FLAGS -fsanitize=address,undefined,float-cast-overflow)
endif()

add_library(ramus_sanitizers INTERFACE)
target_compile_options(ramus_sanitizers INTERFACE ${RAMUS_SANITIZER_COMPILE_FLAGS})
target_link_options(ramus_sanitizers INTERFACE ${RAMUS_SANITIZER_LINK_FLAGS})
