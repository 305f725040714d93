# trellisor_module(NAME [DEPENDS lib...] [LIBS extra...])
# Builds the static library NAME from the folder's *.cpp files and, when the folder has a tests/
# folder, the GoogleTest executable NAME_tests from tests/*.cpp, registered with CTest.
# Sources are globbed so that each subsystem can grow without touching its neighbours' build files.
function(trellisor_module NAME)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;TEST_LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_sources)
    add_library(${NAME} STATIC ${_sources})
    set(_scope PUBLIC)
  else()
    add_library(${NAME} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${NAME} ${_scope} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${NAME} ${_scope} ${ARG_DEPENDS} ${ARG_LIBS})
  if(_sources)
    target_compile_options(${NAME} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()

  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(TRELLISOR_BUILD_TESTS AND _tests)
    add_executable(${NAME}_tests ${_tests})
    target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${ARG_TEST_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_options(${NAME}_tests PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_compile_definitions(${NAME}_tests PRIVATE
      TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data/"
      SHARED_REFERENCE_DIR="${PROJECT_SOURCE_DIR}/reference/")
    gtest_discover_tests(${NAME}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
