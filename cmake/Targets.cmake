# Warnings apply to our own code only; third-party headers come in as system includes. The
# default and sanitize builds treat them as errors (CLIENT_WERROR), so a conversion that loses
# a value or a sign is decided in the code, not left to chance.
option(CLIENT_WERROR "Treat warnings of our own code as errors" OFF)
function(client_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wpedantic)
  if(CLIENT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
