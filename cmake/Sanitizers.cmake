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
  # test cannot pass over it.
  set(RAMUS_SANITIZER_COMPILE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                    -fno-omit-frame-pointer)
  set(RAMUS_SANITIZER_LINK_FLAGS -fsanitize=address,undefined)
endif()

add_library(ramus_sanitizers INTERFACE)
target_compile_options(ramus_sanitizers INTERFACE ${RAMUS_SANITIZER_COMPILE_FLAGS})
target_link_options(ramus_sanitizers INTERFACE ${RAMUS_SANITIZER_LINK_FLAGS})
