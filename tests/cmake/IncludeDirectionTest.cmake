# The direction check over a small tree with known offences: it fails, names each offending
# include by file and line (also after a line with an unpaired square bracket), and passes the
# includes the direction allows.
#
#   cmake -DCHECK=<CheckIncludeDirection.cmake> -DFIXTURE=<tree> -P IncludeDirectionTest.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${FIXTURE} -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")

if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with offences:\n${out}")
endif()
set(want
  "core/Upward.h:3: #include \"ui/Screen.h\""
  "data/Bracket.h:4: #include \"ui/Screen.h\""
  "data/Table.h:3: #  include <world/Npc.h>"
  "platform/sdl/Window.h:3: #include \"core/Own.h\"")
foreach(line IN LISTS want)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing report '${line}' in:\n${out}")
  endif()
endforeach()
# Own folder, earlier folders, the platform, no folder, a comment and a later header of app/.
foreach(allowed "core/Upward.h:4" "ui/Screen.h" "core/Own.h" "app/Types.h" "data/Table.h:2")
  string(FIND "${out}" "${allowed}:" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "'${allowed}' reported although allowed:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "\\.h:[0-9]+:" reports "${out}")
list(LENGTH reports count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "want 4 reports, got ${count}:\n${out}")
endif()
