# Helpers shared by every area's CMakeLists.txt.
#
# A library's sources are every .cpp below its src/ folder and its public headers live in include/;
# adding a file needs no CMake edit. Tests are every .cpp below tests/, one executable per deliverable.

# Warnings are errors only where WB_WERROR asks (the dev, asan and tsan presets and CI): a plain configure
# with another compiler or build type still builds when that compiler warns about something new.
set(WB_WARNINGS -Wall -Wextra)
if(WB_WERROR)
  list(APPEND WB_WARNINGS -Werror)
endif()

# wb_library(<name> SHARED|STATIC|INTERFACE [DIR <folder>] [LINKS <public libs>] [PRIVATE_LINKS <libs>])
function(wb_library name kind)
  cmake_parse_arguments(ARG "" "DIR" "LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(kind STREQUAL "INTERFACE")
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_DIR}/include)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/src/*.cpp ${ARG_DIR}/src/*.c)
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC ${ARG_DIR}/include PRIVATE ${ARG_DIR}/src)
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  if(kind STREQUAL "SHARED")
    # -Bsymbolic-functions: a library's references to its own functions bind inside it, so the factory a
    # library's ordinal table names is its own even when another loaded library exports the same name.
    target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# wb_program(<name> [DIR <folder>] [LINKS <libs>])
function(wb_program name)
  cmake_parse_arguments(ARG "" "DIR" "LINKS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/src/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${ARG_DIR}/src)
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
endfunction()

# wb_tests(<name> [DIR <folder>] [LINKS <libs>]): one GoogleTest executable, registered with CTest.
# Every test runs headless on Qt's offscreen platform with its own temporary home folders under the
# system's temp folder (short paths: Unix-domain socket names are limited to 107 bytes); the shared
# test main sets both up.
function(wb_tests name)
  if(NOT WB_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR" "LINKS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${ARG_DIR})
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} wbtesting GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "$ORIGIN")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${WB_BIN_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()

# wb_bench(<name> [LINKS <libs>] SOURCES <files>): a Google Benchmark program in bin/.
function(wb_bench name)
  if(NOT WB_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS;SOURCES" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "$ORIGIN")
endfunction()
# wb_picture_pack(<library> <pack file name> <folder>): the SVG pictures listed in <folder>/pictures.txt,
# rendered by picpack into bin/<pack file name> before <library> builds.
function(wb_picture_pack library pack folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.svg)
  set(out ${WB_BIN_DIR}/${pack})
  add_custom_command(OUTPUT ${out}
    COMMAND picpack ${folder}/pictures.txt ${folder} ${out}
    DEPENDS picpack ${folder}/pictures.txt ${sources}
    COMMENT "Picture pack ${pack}")
  add_custom_target(${library}_pictures ALL DEPENDS ${out})
  add_dependencies(${library} ${library}_pictures)
  install(FILES ${out} DESTINATION bin)
endfunction()
include(Fuzz)
