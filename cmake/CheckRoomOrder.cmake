# cmake -DFOLDER=<library folder> -DPREFIX=<its include prefix> -DROOMS=<room,room,...> -P CheckRoomOrder.cmake
# The rooms of a library folder stand one way, as the libraries do: ROOMS lists them lowest first, and a
# file of a room may include files of its own room and of the rooms below it, never of one above. The
# files directly in the folder (its class registry, its message codes) are no room and may include
# any room; the tests/ and fuzz/ folders of a room exercise the whole library and are not checked.
# Every room of the folder must be declared, so that a new room is given its place.

cmake_minimum_required(VERSION 3.25)

if(NOT FOLDER OR NOT PREFIX OR NOT ROOMS)
  message(FATAL_ERROR "CheckRoomOrder.cmake needs FOLDER, PREFIX and ROOMS")
endif()
string(REPLACE "," ";" ROOMS "${ROOMS}")

set(_faults)

# The rooms on disk: sub-folders with sources and without a build of their own, tests/ and fuzz/
# aside (foundation/data/ holds data files only).
file(GLOB _children LIST_DIRECTORIES true ${FOLDER}/*)
foreach(_child IN LISTS _children)
  get_filename_component(_name ${_child} NAME)
  if(IS_DIRECTORY ${_child} AND NOT _name MATCHES "^(tests|fuzz)$" AND NOT EXISTS ${_child}/CMakeLists.txt)
    file(GLOB_RECURSE _sources ${_child}/*.h ${_child}/*.cpp)
    if(_sources AND NOT _name IN_LIST ROOMS)
      list(APPEND _faults "${PREFIX}/${_name}: room not declared in the room order of ${PREFIX}")
    endif()
  endif()
endforeach()
foreach(_room IN LISTS ROOMS)
  if(NOT IS_DIRECTORY ${FOLDER}/${_room})
    list(APPEND _faults "${PREFIX}/${_room}: declared room does not exist")
  endif()
endforeach()

list(LENGTH ROOMS _count)
math(EXPR _last "${_count} - 1")
foreach(_index RANGE ${_last})
  list(GET ROOMS ${_index} _room)
  # The rooms above this one, as an alternation for the include pattern.
  set(_above)
  if(_index LESS _last)
    math(EXPR _next "${_index} + 1")
    foreach(_upper RANGE ${_next} ${_last})
      list(GET ROOMS ${_upper} _upper_room)
      list(APPEND _above ${_upper_room})
    endforeach()
  endif()
  if(NOT _above)
    continue()
  endif()
  list(JOIN _above "|" _above_pattern)
  set(_pattern "^[ \t]*#[ \t]*include[ \t]*[\"<]${PREFIX}/(${_above_pattern})/[^\">]*[\">]")

  file(GLOB_RECURSE _files RELATIVE ${FOLDER}/${_room} ${FOLDER}/${_room}/*.h ${FOLDER}/${_room}/*.cpp)
  foreach(_file IN LISTS _files)
    if(_file MATCHES "(^|/)(tests|fuzz)/")
      continue()
    endif()
    set(_path ${FOLDER}/${_room}/${_file})
    # Most files include nothing above; only those that do are read line by line for the numbers.
    file(STRINGS ${_path} _hits REGEX "${_pattern}")
    if(NOT _hits)
      continue()
    endif()
    file(READ ${_path} _text)
    # One list item per line: the list separator and brackets in the text are masked first.
    string(REPLACE ";" "<semicolon>" _text "${_text}")
    string(REPLACE "[" "<bracket>" _text "${_text}")
    string(REPLACE "]" "<bracket>" _text "${_text}")
    string(REPLACE "\n" ";" _lines "${_text}")
    set(_number 0)
    foreach(_line IN LISTS _lines)
      math(EXPR _number "${_number} + 1")
      if(_line MATCHES "${_pattern}")
        set(_included_room ${CMAKE_MATCH_1})
        string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" _included "${_line}")
        list(APPEND _faults
             "${PREFIX}/${_room}/${_file}:${_number}: room ${_room} includes ${_included} of room ${_included_room}, which stands above it")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(JOIN ROOMS " < " _order)
  # One fault a line, unwrapped, so that file and line can be picked up by an editor.
  foreach(_fault IN LISTS _faults)
    message("${_fault}")
  endforeach()
  message(FATAL_ERROR "Room order of ${PREFIX} (${_order}) broken")
endif()
