# Warnings apply to our own code only; third-party headers come in as system includes.
function(client_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
