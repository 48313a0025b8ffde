# The fuzz build (-DWB_FUZZ=ON, clang only; the `fuzz` preset).
#
# Every library is built with libFuzzer's coverage instrumentation and the address and undefined-behaviour
# sanitizers, so a fuzz target links the real libraries and the fuzzer sees their coverage. Each target's
# seed corpus lives in the tree at <area>/fuzz/corpus/<name>/; scripts/fuzz-smoke.sh runs them all.

if(WB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WB_FUZZ needs clang (configure with the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -g)
  # The shared sanitizer runtime: libraries link with --no-undefined, and every library and program must
  # share one runtime.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-x86_64.a
    OUTPUT_VARIABLE fuzzer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(WB_FUZZ_RUNTIME ${fuzzer_runtime} CACHE INTERNAL "")
  get_filename_component(asan_runtime_dir ${asan_runtime} DIRECTORY)
  add_link_options(-fsanitize=address,undefined -shared-libsan -Wl,-rpath,${asan_runtime_dir})
  add_custom_target(fuzz_targets)
endif()

# wb_fuzz(<name> SOURCES <files> [LINKS <libs>] [LOADS <libs loaded by name>] [OPTIONS <fuzzer flags>]):
# the libFuzzer program fuzz_<name> in bin/, with its seed corpus in fuzz/corpus/<name>/ beside the calling
# CMakeLists.txt; OPTIONS are passed on every run. Nothing outside the fuzz build.
function(wb_fuzz name)
  if(NOT WB_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LOADS;OPTIONS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${WB_WARNINGS})
  # libFuzzer named by hand: -fsanitize=fuzzer would put libstdc++ ahead of the sanitizer runtime, which
  # must be the first library loaded.
  target_link_options(${target} PRIVATE -Wl,--whole-archive ${WB_FUZZ_RUNTIME} -Wl,--no-whole-archive)
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} wbfuzz)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN")
  if(ARG_LOADS)
    add_dependencies(${target} ${ARG_LOADS})
  endif()
  add_dependencies(fuzz_targets ${target})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "${target}: no seed corpus in ${corpus}")
  endif()
  # One line per target (program, corpus, options): the smoke script reads the list to know what to run.
  string(STRIP "${target} ${corpus} ${ARG_OPTIONS}" line)
  string(REPLACE ";" " " line "${line}")
  set_property(GLOBAL APPEND PROPERTY WB_FUZZ_TARGETS "${line}")
  get_property(targets GLOBAL PROPERTY WB_FUZZ_TARGETS)
  list(JOIN targets "\n" lines)
  file(WRITE ${WB_BIN_DIR}/fuzz-targets.txt "${lines}\n")
endfunction()
