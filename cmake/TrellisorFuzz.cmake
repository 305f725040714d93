# Fuzz targets. Every reader of outside input has one: fuzz/<Reader>Fuzz.cpp in the folder of the
# reader's library defines LLVMFuzzerTestOneInput (and, where it needs set-up, LLVMFuzzerInitialize),
# its seed corpus lies in fuzz/corpus/<Reader>/, and an optional libFuzzer dictionary in
# fuzz/<Reader>.dict. trellisor_module() turns each into the executable fuzz_<Reader>:
#
# - normal builds (GCC or clang): a replay program (cmake/fuzz/ReplayMain.cpp) that feeds every file
#   of the corpus to the target once; CTest runs it as Fuzz.<Reader>, so the test run replays every
#   corpus in seconds, under the sanitizers as well when TRELLISOR_SANITIZE is on;
# - TRELLISOR_FUZZ=ON (clang only): a libFuzzer program; the whole build is then instrumented for
#   coverage and built with AddressSanitizer and UndefinedBehaviorSanitizer. scripts/fuzz.sh builds
#   and runs one target for a given time. The target fuzz_targets builds them all, and CTest runs each
#   once over its corpus as Fuzz.<Reader> (scripts/test.sh, so that CI sees the fuzzing build break).

set(TRELLISOR_FUZZ_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR}/fuzz)
# What scripts/fuzz.sh reads: one line per target, "Reader<TAB>corpus folder<TAB>dictionary or empty".
set(TRELLISOR_FUZZ_LIST ${PROJECT_BINARY_DIR}/fuzz-targets.txt)
file(WRITE ${TRELLISOR_FUZZ_LIST} "")

if(TRELLISOR_BUILD_TESTS AND NOT TRELLISOR_FUZZ)
  add_library(trellisor_fuzz_replay OBJECT ${TRELLISOR_FUZZ_SUPPORT_DIR}/ReplayMain.cpp)
  target_compile_options(trellisor_fuzz_replay PRIVATE -Wall -Wextra)
endif()
if(TRELLISOR_FUZZ)
  add_custom_target(fuzz_targets)
endif()

# trellisor_fuzz_target(SOURCE LIBS lib...): the fuzz target of SOURCE (fuzz/<Reader>Fuzz.cpp).
# Built only where it is used: in test builds as a replay program, in fuzzing builds for libFuzzer.
function(trellisor_fuzz_target SOURCE)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT TRELLISOR_FUZZ AND NOT TRELLISOR_BUILD_TESTS)
    return()
  endif()
  get_filename_component(_file ${SOURCE} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" _reader ${_file})
  get_filename_component(_folder ${SOURCE} DIRECTORY)
  set(_target fuzz_${_reader})
  set(_corpus ${_folder}/corpus/${_reader})

  add_executable(${_target} ${SOURCE})
  target_link_libraries(${_target} PRIVATE ${ARG_LIBS})
  target_include_directories(${_target} PRIVATE ${TRELLISOR_FUZZ_SUPPORT_DIR})
  target_compile_options(${_target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(TRELLISOR_FUZZ)
    target_link_options(${_target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets ${_target})
    # -runs=0: each input of the corpus once, no fuzzing, so nothing is written into the corpus.
    add_test(NAME Fuzz.${_reader} COMMAND ${_target} -runs=0 ${_corpus})
  else()
    target_link_libraries(${_target} PRIVATE trellisor_fuzz_replay)
    add_test(NAME Fuzz.${_reader} COMMAND ${_target} ${_corpus})
  endif()

  set(_dict "")
  if(EXISTS ${_folder}/${_reader}.dict)
    set(_dict ${_folder}/${_reader}.dict)
  endif()
  file(APPEND ${TRELLISOR_FUZZ_LIST} "${_reader}\t${_corpus}\t${_dict}\n")
endfunction()
