wb_library(deckshow SHARED DIR ${CMAKE_CURRENT_SOURCE_DIR}/deckshow LINKS interfaces osui oscore
  PRIVATE_LINKS deckmodel widgetry artbank groundwork pugixml::pugixml)
# The engine's header names the model's deck: its headers, not its code, go with deckshow.
target_include_directories(deckshow PUBLIC $<TARGET_PROPERTY:deckmodel,INTERFACE_INCLUDE_DIRECTORIES>)
target_include_directories(deckshow PUBLIC $<TARGET_PROPERTY:widgetry,INTERFACE_INCLUDE_DIRECTORIES>)
wb_tests(deckshow_tests DIR ${CMAKE_CURRENT_SOURCE_DIR}/deckshow/tests
  LINKS deckshow deckmodel decktest interfaces groundwork widgetry artbank osui oscore wbtesting_ui)
if(TARGET deckshow_tests)
  add_dependencies(deckshow_tests artbank_pictures)
endif()
wb_bench(bench_deckshow LINKS wbsandbox deckshow decktest widgetry artbank osui oscore
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/deckshow/bench/ShowBench.cpp)
