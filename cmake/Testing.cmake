# ludo_test(NAME src... LIBS lib...): one GoogleTest executable registered with ctest.
function(ludo_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main ludo_options)
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LUDO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
endfunction()
