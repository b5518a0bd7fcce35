# The JSON readers' fuzz dictionaries and seeds as fuzzdict writes them: every dictionary line
# is a comment or a libFuzzer entry of printable or escaped bytes; the keys come from the
# field lists (nested records included) and the registered types; and every table seed loads
# at its own step (the tool refuses to write one that does not).
#
#   cmake -DTOOL=<fuzzdict> -DOUT=<folder> -P FuzzDictTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/tables" "${OUT}/update")
function(expect_entries mode)
  execute_process(COMMAND "${TOOL}" ${mode} "${OUT}/${mode}.dict" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "fuzzdict ${mode} failed: ${result}")
  endif()
  # Brackets and semicolons would regroup a CMake list: they are held as names while checking.
  file(READ "${OUT}/${mode}.dict" text)
  string(REPLACE "[" "LB" text "${text}")
  string(REPLACE "]" "RB" text "${text}")
  string(REPLACE ";" "SC" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^#" AND NOT line MATCHES "^[A-Za-z0-9_]+=\"([^\"\\\\]|\\\\x[0-9A-F][0-9A-F])+\"$")
      message(FATAL_ERROR "${mode}: not a dictionary entry: ${line}")
    endif()
  endforeach()
  foreach(entry IN LISTS ARGN)
    list(FIND lines "${entry}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${mode}: missing entry ${entry}")
    endif()
  endforeach()
endfunction()

# A row key, a key three records deep in the skill table, the special-equipment file names and
# a key of the frame sheets.
expect_entries(tables "key_nMissleId=\"\\x22nMissleId\\x22:\"" "key_aMmacdMissleAttribs=\"\\x22aMmacdMissleAttribs\\x22:\""
               "key_strManFile=\"\\x22strManFile\\x22:\"" "key_fPx=\"\\x22fPx\\x22:\"")
expect_entries(update "key_aStInfoUpdateGameDataPNRSpecial=\"\\x22aStInfoUpdateGameDataPNRSpecial\\x22:\""
               "key_aStrPathAsset=\"\\x22aStrPathAsset\\x22:\"")
# A game type with one of its scene references and a bindable method, and a platform type.
expect_entries(scene "value_MainNetAgent=\"\\x22MainNetAgent\\x22\"" "key_m_scUiLogin=\"\\x22m_scUiLogin\\x22:\""
               "value_StartConnectLogin=\"\\x22StartConnectLogin\\x22\"" "value_Animator=\"\\x22Animator\\x22\""
               "key_transitions=\"\\x22transitions\\x22:\"")

execute_process(COMMAND "${TOOL}" seeds "${OUT}/tables" "${OUT}/update" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzdict seeds failed: ${result}")
endif()
file(GLOB tables "${OUT}/tables/step*")
list(LENGTH tables count)
if(NOT count EQUAL 27)
  message(FATAL_ERROR "expected 27 table seeds, found ${count}")
endif()
foreach(name current stale)
  if(NOT EXISTS "${OUT}/update/${name}")
    message(FATAL_ERROR "missing update seed ${name}")
  endif()
endforeach()
