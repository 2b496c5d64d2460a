# The names of a library of the package. Our targets may carry the prefix
# "ramus_", so that they cannot clash with a target of a project that
# includes this one; the library files and the exported names
# (JwwGaibu::<name>) go without it. A Debug build's files end in "d", so
# that Debug and Release libraries can be installed in one prefix.
set(RAMUS_DEBUG_POSTFIX d)

function(ramus_library_names target)
  string(REGEX REPLACE "^ramus_" "" name ${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    EXPORT_NAME ${name}
    DEBUG_POSTFIX ${RAMUS_DEBUG_POSTFIX})
endfunction()
