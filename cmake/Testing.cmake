# ludo_test(NAME src... LIBS lib...): one GoogleTest executable registered with ctest.
function(ludo_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main ludo_options)
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LUDO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
endfunction()

# ludo_postgres_cases(TARGET): ctest starts a throwaway PostgreSQL server before the cases of TARGET
# named *Postgres* and stops it after them. The cases read its URL from the file named by
# LUDO_TEST_POSTGRES_URL_FILE; when the server cannot start they fail, never skip.
function(ludo_postgres_cases target)
  set(script ${PROJECT_SOURCE_DIR}/scripts/postgres-test-server)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/postgres-${target})
  set(fixture ${target}_postgres)
  add_test(NAME ${target}_postgres_start COMMAND ${script} start ${dir})
  add_test(NAME ${target}_postgres_stop COMMAND ${script} stop ${dir})
  set_tests_properties(${target}_postgres_start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 180)
  set_tests_properties(${target}_postgres_stop PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 120)
  # The case names are only known once gtest_discover_tests has listed them, so the fixture is
  # attached by a script ctest runs after the discovered list.
  set(attach ${CMAKE_CURRENT_BINARY_DIR}/${target}_postgres.cmake)
  file(CONFIGURE OUTPUT ${attach} @ONLY CONTENT [[
foreach(test IN LISTS @target@_TESTS)
  if(test MATCHES "Postgres")
    set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED @fixture@
      ENVIRONMENT_MODIFICATION "LUDO_TEST_POSTGRES_URL_FILE=set:@dir@/url")
  endif()
endforeach()
]])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${attach})
endfunction()
