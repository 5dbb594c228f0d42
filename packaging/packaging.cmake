# What an installed ondaviva needs besides its binaries, and where it goes
# (GNUInstallDirs): the desktop entry, the icon, the AppStream data, the man
# pages, the README and the copyright file. The window's icon is compiled
# into the window program from the same drawing. tools/make-deb.sh turns the
# install into a Debian package.
include(GNUInstallDirs)

set(ONDAVIVA_APP_ID "org.ondaviva.ondaviva" CACHE STRING "AppStream identifier of the program")
set(ONDAVIVA_HOMEPAGE "https://ondaviva.example.org" CACHE STRING
    "Public home of the project; the metainfo's screenshots are under docs/ there")
set(ONDAVIVA_MAINTAINER "The ondaviva developers <maintainers@ondaviva.example.org>" CACHE STRING
    "Maintainer of the Debian package")
# The date of this version's release: the man pages, the metainfo and the
# Debian changelog say it.
set(ONDAVIVA_RELEASE_DATE "2026-12-24")

set(PKG_SRC ${CMAKE_SOURCE_DIR}/packaging)
set(PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
execute_process(COMMAND date -u -R -d "${ONDAVIVA_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE ONDAVIVA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
foreach(file ondaviva.1 ondaviva-headless.1 ondaviva.metainfo.xml changelog control)
  configure_file(${PKG_SRC}/${file}.in ${PKG_OUT}/${file} @ONLY)
endforeach()

# The icon's bitmaps are rendered from its drawing at build time, so they
# never disagree with it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ICON_SVG ${PKG_SRC}/ondaviva.svg)
set(ICON_PNGS)
foreach(size 48 256)
  add_custom_command(
    OUTPUT ${PKG_OUT}/icon-${size}.png
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${PKG_OUT}/icon-${size}.png ${ICON_SVG}
    DEPENDS ${ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND ICON_PNGS ${PKG_OUT}/icon-${size}.png)
endforeach()
add_custom_target(ondaviva_icons ALL DEPENDS ${ICON_PNGS})

if(TARGET ondaviva_sdl)
  # The window's icon: the 48 px rendering as a C++ table of RGBA pixels.
  add_executable(icon_to_cpp tools/icon_to_cpp.cpp)
  target_link_libraries(icon_to_cpp PRIVATE PNG::PNG)
  add_custom_command(
    OUTPUT ${GEN_DIR}/window_icon_pixels.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GEN_DIR}
    COMMAND ${RSVG_CONVERT} -w 48 -h 48 -o ${GEN_DIR}/window_icon_48.png ${ICON_SVG}
    COMMAND icon_to_cpp ${GEN_DIR}/window_icon_48.png ${GEN_DIR}/window_icon_pixels.cpp
    DEPENDS icon_to_cpp ${ICON_SVG}
    COMMENT "Generating the window's icon")
  target_sources(ondaviva_sdl PRIVATE ${GEN_DIR}/window_icon_pixels.cpp)
endif()

install(TARGETS ondaviva-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ondaviva)
  install(TARGETS ondaviva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PKG_SRC}/ondaviva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 48 256)
    install(FILES ${PKG_OUT}/icon-${size}.png RENAME ondaviva.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${PKG_OUT}/ondaviva.metainfo.xml RENAME ${ONDAVIVA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(FILES ${PKG_OUT}/ondaviva.1 ${PKG_OUT}/ondaviva-headless.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The installed README is the package's own: it names only what is installed.
install(FILES ${PKG_SRC}/README ${PKG_SRC}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(ONDAVIVA_TESTS)
  # The data files pass their own validators; the man pages render without a
  # warning and name every option of the programs' --help.
  add_test(NAME packaging.desktop_entry COMMAND bash ${PKG_SRC}/tests/validate.sh desktop
           ${PKG_SRC}/ondaviva.desktop)
  add_test(NAME packaging.metainfo COMMAND bash ${PKG_SRC}/tests/validate.sh metainfo
           ${PKG_OUT}/ondaviva.metainfo.xml)
  add_test(NAME packaging.man_page.ondaviva-headless COMMAND bash ${PKG_SRC}/tests/validate.sh man
           ${PKG_OUT}/ondaviva-headless.1 $<TARGET_FILE:ondaviva-headless>)
  set(window_program "")
  if(TARGET ondaviva)
    set(window_program $<TARGET_FILE:ondaviva>)
  endif()
  add_test(NAME packaging.man_page.ondaviva COMMAND bash ${PKG_SRC}/tests/validate.sh man
           ${PKG_OUT}/ondaviva.1 ${window_program})
  if(TARGET ondaviva)
    add_test(NAME window.icon COMMAND bash ${PKG_SRC}/tests/window_icon.sh
             $<TARGET_FILE:ondaviva> ${PKG_OUT}/icon-48.png)
    set_tests_properties(window.icon PROPERTIES TIMEOUT 120)
  endif()
endif()
