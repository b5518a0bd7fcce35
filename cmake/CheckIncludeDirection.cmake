# The direction between the game's folders. A header includes only headers of its own folder,
# of the folders before it and of the platform, and forward-declares the rest, so that a class
# of a later folder never becomes part of an earlier folder's interface. A .cpp file may include
# a later folder where it calls that class. The platform's headers include the platform alone.
#
#   cmake -DSOURCE_DIR=<dir> -P CheckIncludeDirection.cmake
#
# Prints "<file>:<line>: ..." for each offending include and fails when there is one.
cmake_minimum_required(VERSION 3.25)

set(FOLDER_ORDER platform core data skills items world handlers ui app)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckIncludeDirection: SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()
file(REAL_PATH "${SOURCE_DIR}" SOURCE_DIR)

file(GLOB_RECURSE headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h")
list(SORT headers)
set(offences 0)
foreach(header IN LISTS headers)
  string(REGEX MATCH "^[^/]+" folder "${header}")
  list(FIND FOLDER_ORDER "${folder}" rank)
  if(rank EQUAL -1)
    continue()
  endif()
  file(READ "${SOURCE_DIR}/${header}" content)
  # One list element per line: semicolons kept inside their line, and square brackets, which
  # a list would pair across lines, made harmless.
  string(REPLACE ";" "\\;" content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" content "${content}")
  set(number 0)
  foreach(line IN LISTS content)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([A-Za-z_]+)/")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    list(FIND FOLDER_ORDER "${included}" included_rank)
    if(included_rank EQUAL -1 OR included STREQUAL folder)
      continue()
    endif()
    if(folder STREQUAL "platform")
      set(reason "the platform includes no game header")
    elseif(included_rank GREATER rank)
      set(reason "${folder}/ comes before ${included}/: forward-declare the class instead")
    else()
      continue()
    endif()
    string(STRIP "${line}" shown)
    message("${header}:${number}: ${shown}: ${reason}")
    math(EXPR offences "${offences} + 1")
  endforeach()
endforeach()

list(LENGTH headers count)
list(JOIN FOLDER_ORDER " < " order)
if(offences GREATER 0)
  message(FATAL_ERROR "${offences} include(s) against the folder direction ${order}")
endif()
message("${count} headers follow the folder direction")
