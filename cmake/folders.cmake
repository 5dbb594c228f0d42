# The build's one dependency table. Each folder's own CMakeLists.txt declares
# its library and what it links (folder_library), its test program
# (folder_tests) and its programs (folder_program). Each declaration is also
# a row of the table the build writes at the end of its configuration
# (write_folder_table, in ${CMAKE_BINARY_DIR}/folders.tsv): the layer check
# (tools/check-layers.sh), the fuzz targets (fuzz/run.sh), the page's
# catalogues (web/page_catalogues.sh) and the catalogues' check of the
# code's texts (po/tests/check.sh) read it, so no list of folders or links
# is kept by hand anywhere else. A declaration whose BUILD condition is false in this build
# (a backend of another build, a program without its packages) makes no
# target but keeps its row: every folder of the tree is placed in every build.
#
# Rows, one a line, fields apart by tabs:
#   KIND  NAME  PLACE  LINKS
# KIND: library, tests or program; PLACE: the folder (library, tests) or the
# files (program, apart by blanks) the row covers; LINKS: the ondaviva_
# libraries it links, apart by blanks ("-": none).

set_property(GLOBAL PROPERTY ONDAVIVA_FOLDER_TABLE "")

# One row of the table: KIND NAME PLACE and the ondaviva_ libraries among
# the links after them (for a target made otherwise than below).
function(folder_row kind name place)
  set(own)
  foreach(link ${ARGN})
    if(link MATCHES "^ondaviva_")
      list(APPEND own ${link})
    endif()
  endforeach()
  list(JOIN own " " own)
  if(own STREQUAL "")
    set(own "-")
  endif()
  set_property(GLOBAL APPEND PROPERTY ONDAVIVA_FOLDER_TABLE "${kind}\t${name}\t${place}\t${own}")
endfunction()

# The folder of the CMakeLists.txt being read, from the tree's root.
macro(_this_folder var)
  file(RELATIVE_PATH ${var} ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
endmacro()

# folder_library(NAME [BUILD condition...] [LINKS lib...]): the static library
# of this folder's *.cpp (an interface library when it has none) using LINKS.
# Every library sees the tree's root, so includes name their folder
# ("platform/devices/console.h").
function(folder_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BUILD;LINKS")
  _this_folder(dir)
  folder_row(library ${name} ${dir} ${arg_LINKS})
  if(arg_BUILD AND NOT (${arg_BUILD}))
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    if(arg_LINKS)
      target_link_libraries(${name} PUBLIC ${arg_LINKS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    if(arg_LINKS)
      target_link_libraries(${name} INTERFACE ${arg_LINKS})
    endif()
  endif()
endfunction()

# folder_tests(NAME [BUILD condition...] [LINKS lib...]): the test program of
# this folder's tests/*.cpp, run by ctest (GoogleTest).
function(folder_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BUILD;LINKS")
  _this_folder(dir)
  folder_row(tests ${name} ${dir}/tests ${arg_LINKS})
  if(NOT ONDAVIVA_TESTS OR (arg_BUILD AND NOT (${arg_BUILD})))
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${arg_LINKS} GTest::gtest GTest::gtest_main)
  target_link_options(${name} PRIVATE ${ONDAVIVA_TEST_LINK_OPTIONS})
  target_compile_definitions(${name} PRIVATE ONDAVIVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT EMSCRIPTEN)
    target_compile_definitions(${name} PRIVATE ONDAVIVA_HEADLESS="$<TARGET_FILE:ondaviva-headless>")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# folder_program(NAME [BUILD condition...] [MODULE] SOURCES file... [LINKS lib...]):
# a program (or, with MODULE, a loadable module) of this folder's files.
function(folder_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "MODULE" "" "BUILD;SOURCES;LINKS")
  _this_folder(dir)
  set(places)
  foreach(src ${arg_SOURCES})
    if(dir STREQUAL "")
      list(APPEND places ${src})
    else()
      list(APPEND places ${dir}/${src})
    endif()
  endforeach()
  list(JOIN places " " places)
  folder_row(program ${name} "${places}" ${arg_LINKS})
  if(arg_BUILD AND NOT (${arg_BUILD}))
    return()
  endif()
  if(arg_MODULE)
    add_library(${name} MODULE ${arg_SOURCES})
  else()
    add_executable(${name} ${arg_SOURCES})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(arg_LINKS)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
  endif()
endfunction()

# Writes the table (see above).
function(write_folder_table)
  get_property(rows GLOBAL PROPERTY ONDAVIVA_FOLDER_TABLE)
  list(JOIN rows "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/folders.tsv CONTENT "${text}\n" @ONLY)
endfunction()
