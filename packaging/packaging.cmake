# What an installed ondaviva needs besides its binaries, and where it goes
# (GNUInstallDirs): the desktop entry, the icon, the AppStream data, the man
# pages, the README and the copyright file. The window's icon is compiled
# into the window program from the same drawing. tools/make-deb.sh turns the
# install into a Debian package.
include(GNUInstallDirs)

set(ONDAVIVA_APP_ID "org.ondaviva.ondaviva" CACHE STRING "AppStream identifier of the program")
# The project's public home: the package's Homepage and the metainfo's home
# page and screenshots (docs/*.png under it). Left out of both while unset.
set(ONDAVIVA_HOMEPAGE "" CACHE STRING
    "Public home of the project (https://...); the metainfo's screenshots are under docs/ there")
# Who maintains the package, "Name <address>": by default the builder's own
# DEBFULLNAME and DEBEMAIL, as Debian's tools take them; tools/make-deb.sh
# refuses to make a package without one.
set(default_maintainer "")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(default_maintainer "$ENV{DEBEMAIL}")
  endif()
endif()
set(ONDAVIVA_MAINTAINER "${default_maintainer}" CACHE STRING
    "Maintainer of the Debian package, Name <address> (default: DEBFULLNAME <DEBEMAIL>)")
# Build folders configured before these settings had defaults hold the
# placeholders they had then: those are no one's address.
if(ONDAVIVA_HOMEPAGE STREQUAL "https://ondaviva.example.org")
  set_property(CACHE ONDAVIVA_HOMEPAGE PROPERTY VALUE "")
endif()
if(ONDAVIVA_MAINTAINER STREQUAL "The ondaviva developers <maintainers@ondaviva.example.org>")
  set_property(CACHE ONDAVIVA_MAINTAINER PROPERTY VALUE "${default_maintainer}")
endif()
if(ONDAVIVA_HOMEPAGE)
  set(ONDAVIVA_HOMEPAGE_FIELD "Homepage: ${ONDAVIVA_HOMEPAGE}\n")
  set(ONDAVIVA_METAINFO_HOME "  <url type=\"homepage\">${ONDAVIVA_HOMEPAGE}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>One sinusoid: the curve, its rotating vector and the readouts</caption>
      <image>${ONDAVIVA_HOMEPAGE}/docs/graph-screen.png</image>
    </screenshot>
    <screenshot>
      <caption>The title screen</caption>
      <image>${ONDAVIVA_HOMEPAGE}/docs/title-screen.png</image>
    </screenshot>
  </screenshots>
")
else()
  set(ONDAVIVA_HOMEPAGE_FIELD "")
  set(ONDAVIVA_METAINFO_HOME "")
endif()

# The languages the program speaks, its own first, then those of po/LINGUAS,
# by their English names: the package's description and the metainfo list
# them, so a language added there is named without another edit.
set(ONDAVIVA_LANGUAGE_NAMES it Italian en English es Spanish fr French de German sq Albanian
    ro Romanian uk Ukrainian pt Portuguese pl Polish)
set(spoken_codes it ${ONDAVIVA_LINGUAS})
list(REMOVE_DUPLICATES spoken_codes)
set(spoken_names)
set(ONDAVIVA_METAINFO_LANGUAGES "")
foreach(code ${spoken_codes})
  list(FIND ONDAVIVA_LANGUAGE_NAMES ${code} at)
  if(at LESS 0)
    message(FATAL_ERROR "po/LINGUAS names ${code}: give its English name in ONDAVIVA_LANGUAGE_NAMES "
                        "(packaging/packaging.cmake)")
  endif()
  math(EXPR at "${at} + 1")
  list(GET ONDAVIVA_LANGUAGE_NAMES ${at} name)
  list(APPEND spoken_names ${name})
  string(APPEND ONDAVIVA_METAINFO_LANGUAGES "    <lang>${code}</lang>\n")
endforeach()
list(POP_BACK spoken_names last_name)
list(JOIN spoken_names ", " ONDAVIVA_LANGUAGES_SPOKEN)
if(ONDAVIVA_LANGUAGES_SPOKEN)
  set(ONDAVIVA_LANGUAGES_SPOKEN "${ONDAVIVA_LANGUAGES_SPOKEN} or ${last_name}")
else()
  set(ONDAVIVA_LANGUAGES_SPOKEN "${last_name}")
endif()
string(REGEX REPLACE "\n$" "" ONDAVIVA_METAINFO_LANGUAGES "${ONDAVIVA_METAINFO_LANGUAGES}")
# The same sentence as the package's description wraps it (72 columns, one
# blank before each line).
set(description_sentence "A cross cursor walks the samples of the curves while numeric readouts follow it. The dialogue is a text screen in ${ONDAVIVA_LANGUAGES_SPOKEN}, as the system's language says.")
string(REGEX MATCHALL "[^ ]+" words "${description_sentence}")
set(ONDAVIVA_DESCRIPTION_LANGUAGES "")
set(line "")
foreach(word ${words})
  string(LENGTH "${line} ${word}" length)
  if(line AND length GREATER 72)
    string(APPEND ONDAVIVA_DESCRIPTION_LANGUAGES " ${line}\n")
    set(line "${word}")
  elseif(line)
    set(line "${line} ${word}")
  else()
    set(line "${word}")
  endif()
endforeach()
string(APPEND ONDAVIVA_DESCRIPTION_LANGUAGES " ${line}")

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
  # The copyright file is machine-readable, as Debian's tools read it.
  add_test(NAME packaging.copyright COMMAND /usr/bin/python3 ${PKG_SRC}/tests/copyright_check.py
           ${PKG_SRC}/copyright usr/bin/ondaviva usr/bin/ondaviva-headless)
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
