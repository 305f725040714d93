# trellisor_module(NAME [DEPENDS lib...] [LIBS extra...] [TEST_LIBS extra...] [FUZZ_LIBS extra...]
#                  [ROOMS room...])
# Builds the static library NAME from the folder's *.cpp files and those of its sub-folders (rooms
# such as valves/station/; a sub-folder with a CMakeLists.txt of its own, tests/ and fuzz/ are not
# rooms) and, when the folder or a room has a tests/ folder, the GoogleTest executable NAME_tests
# from their tests/*.cpp, registered with CTest. Every fuzz/<Reader>Fuzz.cpp of the folder or of a
# room becomes the fuzz target fuzz_<Reader> over NAME and FUZZ_LIBS, with its seed corpus in
# fuzz/corpus/<Reader>/ beside it (see TrellisorFuzz.cmake).
# ROOMS lists the folder's rooms lowest first; the CTest test room_order_NAME then fails on an include
# from a room into one declared above it, and on a room left out (see CheckRoomOrder.cmake).
# Sources are globbed so that each subsystem can grow without touching its neighbours' build files.

include(TrellisorFuzz)

# Include roots follow the layer order: a library sees its own folder and the folders of the
# libraries it depends on (directly or through them), nothing above. Each library gets a folder
# of its own in the build tree holding one link per visible source folder, so `#include
# "valves/X.h"` from refrigerant/ fails to compile instead of quietly reaching upwards.
function(trellisor_include_root NAME)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  set(_root ${PROJECT_BINARY_DIR}/include/${NAME})
  file(MAKE_DIRECTORY ${_root})
  foreach(_folder IN LISTS ARG_FOLDERS)
    if(NOT EXISTS ${_root}/${_folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${_folder} ${_root}/${_folder} SYMBOLIC)
    endif()
  endforeach()
  set(TRELLISOR_INCLUDE_ROOT ${_root} PARENT_SCOPE)
endfunction()

# The test NAME that runs CheckRoomOrder.cmake over FOLDER (a folder of the source tree, whose path
# from the top is the prefix of its includes) with its ROOMS, lowest first.
function(trellisor_room_order_test NAME)
  cmake_parse_arguments(ARG "" "FOLDER;PREFIX" "ROOMS" ${ARGN})
  if(NOT ARG_PREFIX)
    file(RELATIVE_PATH ARG_PREFIX ${PROJECT_SOURCE_DIR} ${ARG_FOLDER})
  endif()
  list(JOIN ARG_ROOMS "," _rooms)
  add_test(NAME ${NAME} COMMAND ${CMAKE_COMMAND} -DFOLDER=${ARG_FOLDER} -DPREFIX=${ARG_PREFIX} -DROOMS=${_rooms}
                                -P ${PROJECT_SOURCE_DIR}/cmake/CheckRoomOrder.cmake)
endfunction()

function(trellisor_module NAME)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;TEST_LIBS;FUZZ_LIBS;ROOMS" ${ARGN})

  set(_folders ${NAME})
  foreach(_dep IN LISTS ARG_DEPENDS)
    get_property(_dep_folders GLOBAL PROPERTY TRELLISOR_FOLDERS_${_dep})
    list(APPEND _folders ${_dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES _folders)
  set_property(GLOBAL PROPERTY TRELLISOR_FOLDERS_${NAME} ${_folders})
  trellisor_include_root(${NAME} FOLDERS ${_folders})

  # The rooms of the folder: one level of sub-folders, each part of the one library of the folder.
  set(_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_child IN LISTS _children)
    get_filename_component(_child_name ${_child} NAME)
    if(IS_DIRECTORY ${_child} AND NOT _child_name MATCHES "^(tests|fuzz)$" AND NOT EXISTS ${_child}/CMakeLists.txt)
      list(APPEND _dirs ${_child})
    endif()
  endforeach()
  set(_source_globs)
  set(_test_globs)
  set(_fuzz_globs)
  foreach(_dir IN LISTS _dirs)
    list(APPEND _source_globs ${_dir}/*.cpp)
    list(APPEND _test_globs ${_dir}/tests/*.cpp)
    list(APPEND _fuzz_globs ${_dir}/fuzz/*Fuzz.cpp)
  endforeach()

  file(GLOB _sources CONFIGURE_DEPENDS ${_source_globs})
  if(_sources)
    add_library(${NAME} STATIC ${_sources})
    set(_scope PUBLIC)
  else()
    add_library(${NAME} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${NAME} ${_scope} ${TRELLISOR_INCLUDE_ROOT} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${NAME} ${_scope} ${ARG_DEPENDS} ${ARG_LIBS})
  if(_sources)
    target_compile_options(${NAME} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()

  file(GLOB _tests CONFIGURE_DEPENDS ${_test_globs})
  if(TRELLISOR_BUILD_TESTS AND _tests)
    add_executable(${NAME}_tests ${_tests})
    target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${ARG_TEST_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_options(${NAME}_tests PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_compile_definitions(${NAME}_tests PRIVATE
      TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data/"
      SHARED_REFERENCE_DIR="${PROJECT_SOURCE_DIR}/reference/")
    # A case of a table keeps the name its generator gives, without the printed parameter after it, so
    # that the CTest name stays the same from build to build (ctest -R, --rerun-failed).
    gtest_discover_tests(${NAME}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()

  if(TRELLISOR_BUILD_TESTS AND ARG_ROOMS)
    trellisor_room_order_test(room_order_${NAME} FOLDER ${CMAKE_CURRENT_SOURCE_DIR} ROOMS ${ARG_ROOMS})
  endif()

  file(GLOB _fuzzers CONFIGURE_DEPENDS ${_fuzz_globs})
  foreach(_fuzzer IN LISTS _fuzzers)
    trellisor_fuzz_target(${_fuzzer} LIBS ${NAME} ${ARG_FUZZ_LIBS})
  endforeach()
endfunction()
