# The message walk's fuzz dictionary as messagedict writes it: every line is a comment or a
# libFuzzer entry of escaped bytes, fixed codes come alone, and a message that carries its own
# length comes with its shortest and largest count.
#
#   cmake -DTOOL=<messagedict> -DOUT=<file> -P MessageDictTest.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${TOOL}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "messagedict failed: ${result}")
endif()
file(STRINGS "${OUT}" lines)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^#" AND NOT line MATCHES "^[a-z]+_[0-9]+=\"(\\\\x[0-9A-F][0-9A-F])+\"$")
    message(FATAL_ERROR "not a dictionary entry: ${line}")
  endif()
endforeach()
foreach(entry "code_74=\"\\x4A\"" "code_189=\"\\xBD\"" "empty_77=\"\\x4D\\x02\\x00\""
              "largest_77=\"\\x4D\\x41\\x00\"" "empty_250=\"\\xFA\\x02\\x00\"")
  list(FIND lines "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing entry ${entry}")
  endif()
endforeach()
foreach(absent "empty_74=" "largest_65=")
  string(FIND "${lines}" "${absent}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "unexpected entry ${absent}")
  endif()
endforeach()
