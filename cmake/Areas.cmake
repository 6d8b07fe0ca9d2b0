# The warnings every target of ours is built with (src, tests, host, tools).
set(TAVRE_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Objects of the shared libraries have no unique symbols (STB_GNU_UNIQUE): such a symbol makes
# the dynamic loader keep the library loaded after dlclose, so the host could never unload it.
set(TAVRE_LIBRARY_FLAGS -fno-gnu-unique)

# tavre_program(NAME): what every executable of ours gets (tests, host, tools).
function(tavre_program name)
  target_compile_options(${name} PRIVATE ${TAVRE_WARNINGS})
  if(TARGET tavre_sanitizer_options)
    target_link_libraries(${name} PRIVATE tavre_sanitizer_options)
  endif()
endfunction()

# tavre_area(NAME SOURCES... [LIBS ...]): one object library per folder of src/.
# Every area ends up inside libTavrelib.so; tests link the areas they need.
function(tavre_area name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} OBJECT ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TAVRE_WARNINGS} ${TAVRE_LIBRARY_FLAGS})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
  # Meta-object code is made again when a header of the area is added or changed.
  set(headers "")
  foreach(src IN LISTS A_SOURCES)
    get_filename_component(src_abs "${src}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "\\.(cpp|h)$" ".h" header "${src_abs}")
    if(EXISTS "${header}")
      list(APPEND headers "${header}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  # Ninja reruns the meta-object step only for headers it already knew: when the list of
  # headers changes, its stamp is dropped so that the step runs again.
  string(MD5 headers_hash "${headers}")
  set(stamp_list "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen.headers")
  set(old_hash "")
  if(EXISTS "${stamp_list}")
    file(READ "${stamp_list}" old_hash)
  endif()
  if(NOT old_hash STREQUAL headers_hash)
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
    file(WRITE "${stamp_list}" "${headers_hash}")
  endif()
  set_property(GLOBAL APPEND PROPERTY TAVRE_AREAS ${name})
endfunction()

# The throwaway cluster of a test run lives in a short folder under /tmp that the postgres
# system user can reach whatever the build folder is (socket paths are limited in length).
string(MD5 tavre_build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${tavre_build_hash}" 0 10 tavre_build_hash)
set(TAVRE_PGDIR "/tmp/tavre-pg-${tavre_build_hash}" CACHE INTERNAL "")

# The environment every test runs in (see TestEnv.cpp).
add_library(tavre_testenv OBJECT ${CMAKE_CURRENT_LIST_DIR}/TestEnv.cpp)
target_compile_options(tavre_testenv PRIVATE ${TAVRE_WARNINGS})
target_compile_definitions(tavre_testenv PRIVATE TAVRE_BINARY_DIR="${CMAKE_BINARY_DIR}" TAVRE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TAVRE_PGDIR="${TAVRE_PGDIR}")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/runtime)

# tavre_test(NAME SOURCES... LIBS ... [DATABASE]): a GoogleTest binary, each test a ctest entry.
# DATABASE tests get the throwaway cluster of the run and a main of the harness (see tests/harness);
# OWN_MAIN tests bring their own main (for instance to create a QApplication).
function(tavre_test name)
  cmake_parse_arguments(T "DATABASE;OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tavre_program(${name})
  # tables of cases leave members with defaults out of their braces
  target_compile_options(${name} PRIVATE -Wno-missing-field-initializers)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(T_DATABASE)
    target_link_libraries(${name} PRIVATE tavre_testdb)
  endif()
  if(NOT T_OWN_MAIN AND NOT T_DATABASE)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE tavre_testenv)
  set(fixtures "")
  if(T_DATABASE)
    set(fixtures FIXTURES_REQUIRED pgcluster)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${fixtures})
endfunction()
