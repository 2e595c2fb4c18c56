# Under the web preset: the tests of the code whose answers must be the desktop's byte for byte
# (number text, the saved record, formatted amounts), built with emscripten and run by CTest
# under node. GoogleTest is compiled from Debian's googletest sources.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(tests_web_node
  ${CMAKE_CURRENT_LIST_DIR}/../test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../engine/core/number_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../game/core/data_game_xml_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../game/core/format_util_test.cpp)
target_link_libraries(tests_web_node PRIVATE GTest::gtest tessaro_game tessaro_platform)
target_include_directories(tests_web_node PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_options(tests_web_node PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=0)
# node 20's own fetch clashes with emscripten 3.1.6's start-up.
set_target_properties(tests_web_node PROPERTIES CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch")
gtest_discover_tests(tests_web_node DISCOVERY_TIMEOUT 60)
