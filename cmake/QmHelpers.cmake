# Each source folder is one library made of every .cpp in it; adding a file needs no CMake edit.
# A folder with headers only becomes an interface library.
function(qm_folder_library name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC qm_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE qm_options ${ARGN})
  endif()
endfunction()

# One GoogleTest program per tests/ folder.
function(qm_folder_test name folder)
  file(GLOB srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARGN} qm_source_dir GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QM_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  # The whole program in one process, in file order and shuffled: a test that leaves state behind for a
  # later one (a pointer into a world that is gone) fails here, where one test per process hides it.
  add_test(NAME ${name}.whole COMMAND ${name})
  add_test(NAME ${name}.shuffled COMMAND ${name} --gtest_shuffle)
  set_tests_properties(${name}.whole ${name}.shuffled PROPERTIES WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                       ENVIRONMENT "QM_ASSETS=${PROJECT_SOURCE_DIR}/assets" TIMEOUT 900)
endfunction()
