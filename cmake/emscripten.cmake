# The WebAssembly build, included by CMakeLists.txt when configured with
# emscripten's toolchain:
#
#   emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DONDAVIVA_TESTS=OFF
#   cmake --build build-web -j6
#
# It builds the libraries of the shared platform (but platform/pictures/),
# of the program logic and the page; with ONDAVIVA_TESTS=ON also the unit tests, run by ctest under
# node (web/unit-tests.sh). Nothing is downloaded: no emscripten port is used
# (no -sUSE_*), GoogleTest is compiled from the distribution's sources.

# C++ exceptions carry the program's end (ProgramExit) and its errors. The
# JavaScript form is used: native wasm exceptions do not survive Asyncify.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# emcc's JavaScript optimizer needs the distribution's node modules at link
# time; every link gets them, whatever the caller's environment holds.
set(ONDAVIVA_NODE_PATH "/usr/share/nodejs" CACHE PATH "node modules emcc's optimizer needs")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ONDAVIVA_NODE_PATH})

# The stroked font inside the page: the page's module carries the three sets
# of this folder of the build machine in its own memory (web/embed_bytes.py;
# the file names are StrokeFont::kLatinFile, kGreekFile and kCyrillicFile).
# The unit tests under node read the build machine's files directly, from
# the same folder (ONDAVIVA_HERSHEY_DIR) by default.
set(ONDAVIVA_HERSHEY_SOURCE_DIR "/usr/share/hershey-fonts" CACHE PATH
    "Folder of the Hershey font data on the build machine, embedded into the page")

# The bitmap font generator runs on the build machine (it reads the gzipped
# PSF fonts with zlib), so it is compiled with the host's own C++ compiler,
# next to the WebAssembly build, and rebuilt when its sources change.
find_program(ONDAVIVA_HOST_CXX NAMES c++ g++ clang++ REQUIRED
             DOC "The build machine's C++ compiler, for tools run during the build")
set(PSF_TO_CPP_SOURCES ${CMAKE_SOURCE_DIR}/tools/psf_to_cpp.cpp)
set(PSF_TO_CPP ${CMAKE_BINARY_DIR}/host/psf_to_cpp)
add_custom_command(
  OUTPUT ${PSF_TO_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${ONDAVIVA_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} ${PSF_TO_CPP_SOURCES}
          -lz -o ${PSF_TO_CPP}
  DEPENDS ${PSF_TO_CPP_SOURCES}
  COMMENT "Building the bitmap font generator for the build machine")
# (platform/devices/ runs it; the target orders the two folders' rules.)
add_custom_target(ondaviva_host_tools DEPENDS ${PSF_TO_CPP})

if(ONDAVIVA_TESTS)
  # The tests of what the WebAssembly build lacks (the picture files of
  # platform/pictures/, the window, the runner and app/) are native only:
  # their libraries are not built here, so neither are their tests.

  # GoogleTest from the distribution's sources (Debian: googletest); it
  # defines GTest::gtest and GTest::gtest_main itself.
  set(ONDAVIVA_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${ONDAVIVA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)

  # Test programs run under node, read the host's files (fixtures, fonts)
  # directly and compile their wasm synchronously so node can list the tests.
  set(ONDAVIVA_TEST_LINK_OPTIONS
      -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endif()
