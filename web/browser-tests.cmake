# The page's browser tests (web/tests/*.test.js), run by ctest as web.NAME:
# Debian's chromium, headless, driven by playwright-core (web/package.json),
# loading build-web/ondaviva.html from file:// and comparing it with the
# runner built here. The setup test web.page installs playwright-core
# (npm ci) and builds the page; without npm, chromium or emscripten the
# tests are left out, with a note.
find_program(ONDAVIVA_NPM npm)
find_program(ONDAVIVA_NODE node)
# The page's own logic (platform/web/page/tests/): node alone, no browser.
if(ONDAVIVA_NODE)
  file(GLOB PAGE_LOGIC_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/page/tests/*.test.js)
  add_test(NAME web.logic COMMAND ${ONDAVIVA_NODE} --test ${PAGE_LOGIC_TESTS})
endif()
find_program(ONDAVIVA_EMCMAKE emcmake)
set(ONDAVIVA_CHROMIUM "/usr/bin/chromium" CACHE FILEPATH "The chromium the browser tests drive")
if(NOT ONDAVIVA_NPM OR NOT ONDAVIVA_NODE OR NOT ONDAVIVA_EMCMAKE OR NOT EXISTS ${ONDAVIVA_CHROMIUM})
  message(STATUS "Browser tests left out: they need npm, node, emscripten and ${ONDAVIVA_CHROMIUM}")
  return()
endif()

add_test(NAME web.page COMMAND bash ${CMAKE_SOURCE_DIR}/web/prepare-browser-tests.sh)
set_tests_properties(web.page PROPERTIES FIXTURES_SETUP web_page TIMEOUT 900)

file(GLOB BROWSER_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/tests/*.test.js)
foreach(test_file ${BROWSER_TESTS})
  get_filename_component(tname ${test_file} NAME_WE)
  add_test(NAME web.${tname} COMMAND ${ONDAVIVA_NODE} --test ${test_file})
  set_tests_properties(web.${tname} PROPERTIES
    FIXTURES_REQUIRED web_page TIMEOUT 300
    ENVIRONMENT "ONDAVIVA_HEADLESS=$<TARGET_FILE:ondaviva-headless>;ONDAVIVA_CHROMIUM=${ONDAVIVA_CHROMIUM}")
endforeach()

# The page within its budget of bytes: 330 KB with five languages, 8 KB more
# for each further one of po/LINGUAS, and each language within its 8 KB
# (web/page_size.py prints where the bytes go).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME web.size COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/page_size.py --check
         ${CMAKE_SOURCE_DIR}/build-web/ondaviva.html ${CMAKE_SOURCE_DIR}/build-web ${CMAKE_SOURCE_DIR}/po/LINGUAS)
set_tests_properties(web.size PROPERTIES FIXTURES_REQUIRED web_page TIMEOUT 120)
