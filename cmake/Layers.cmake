# Each layer (engine, platform, sdk, game) is one library made of every .cpp under its folder, so
# adding a module is adding files. Libraries are static unless the build sets BUILD_SHARED_LIBS:
# the sanitizer builds of test.sh do, so their test programs share one copy of each layer. Test
# suites are found the same way: each folder under tests/ with *_test.cpp files becomes one
# GoogleTest program.

find_package(PkgConfig REQUIRED)

function(matchvault_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} ${sources})
    target_compile_definitions(${name} PUBLIC MATCHVAULT_CONTENT_DIR="${MATCHVAULT_CONTENT_DIR}"
      MATCHVAULT_GENERATED_CONTENT_DIR="${MATCHVAULT_GENERATED_CONTENT_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Test programs: files named *_threads_test.cpp form a separate program labelled "threads", the
# one the ThreadSanitizer build runs; the ThreadSanitizer build makes no other test program.
function(matchvault_test_folder dir)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" "_" base "${rel}")
  file(GLOB all CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  file(GLOB threaded CONFIGURE_DEPENDS "${dir}/*_threads_test.cpp")
  list(REMOVE_ITEM all ${threaded})
  file(GLOB helpers CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(REMOVE_ITEM helpers ${all} ${threaded})
  if(all AND NOT MATCHVAULT_SANITIZE STREQUAL "thread")
    matchvault_test_program(test_${base} "${all};${helpers}" "" ${ARGN})
  endif()
  if(threaded)
    matchvault_test_program(test_${base}_threads "${threaded};${helpers}" "threads" ${ARGN})
  endif()
endfunction()

function(matchvault_test_program name sources labels)
  include(GoogleTest)
  find_package(GTest REQUIRED)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MATCHVAULT_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # SDK tests read content made at build time (the packed SDK configuration).
  if("matchvault_sdk" IN_LIST ARGN)
    add_dependencies(${name} matchvault_generated_content)
  endif()
  # Programs that count heap allocations get the counting operator new.
  foreach(source ${sources})
    file(READ ${source} text)
    string(FIND "${text}" "tests/support/allocation_counter.h" counts_allocations)
    if(counts_allocations GREATER -1)
      target_link_libraries(${name} PRIVATE matchvault_allocation_counter)
      break()
    endif()
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}")
endfunction()
