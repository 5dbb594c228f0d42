# The catalogues of po/: msgfmt checks each language's .po and turns it into
# the .mo the programs read, in the build tree's locale/LL/LC_MESSAGES
# (where a program of the build tree looks first), installed under
# share/locale. The page carries them too, less the texts only the window
# and the runner show (web/CMakeLists.txt).
include(GNUInstallDirs)
find_program(MSGFMT msgfmt REQUIRED)
set(PO_DIR ${CMAKE_SOURCE_DIR}/po)
# po/LINGUAS is the one list of languages: its codes (blanks or lines apart,
# # begins a comment line), in order, are the languages the programs speak
# besides Italian, the catalogues built, installed and carried by the page,
# and those the tests go through. A code whose .po is not there yet is left
# out, with a warning.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PO_DIR}/LINGUAS)
file(GLOB po_files CONFIGURE_DEPENDS ${PO_DIR}/*.po)
file(STRINGS ${PO_DIR}/LINGUAS linguas_lines REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" linguas "${linguas_lines}")
list(FILTER linguas EXCLUDE REGEX "^$")
set(ONDAVIVA_LINGUAS)
foreach(lang ${linguas})
  if(NOT lang MATCHES "^[a-z][a-z][a-z]?$")
    message(FATAL_ERROR "po/LINGUAS: ${lang} is not a language code (two or three small letters)")
  elseif(lang STREQUAL "it")
    message(FATAL_ERROR "po/LINGUAS: it is the program's own language and has no catalogue")
  elseif(NOT EXISTS ${PO_DIR}/${lang}.po)
    message(WARNING "po/LINGUAS names ${lang}, but po/${lang}.po is not there: left out")
  else()
    list(APPEND ONDAVIVA_LINGUAS ${lang})
  endif()
endforeach()
list(REMOVE_DUPLICATES ONDAVIVA_LINGUAS)
# The programs' list (platform/text/language.cpp): Italian, then po/LINGUAS.
list(JOIN ONDAVIVA_LINGUAS " " known_languages)
set(ONDAVIVA_KNOWN_LANGUAGES "it ${known_languages}")
# The same as the manual pages list them: "it, en, es, fr, de".
list(JOIN ONDAVIVA_LINGUAS ", " language_list)
set(ONDAVIVA_LANGUAGE_LIST "it, ${language_list}")
set(ONDAVIVA_LOCALE_BUILD_DIR ${CMAKE_BINARY_DIR}/locale)
set(catalogue_files)
# Italian, the screens' own language, is no translation of them and not in
# LINGUAS; its catalogue gives the command lines' messages in Italian.
foreach(lang it ${ONDAVIVA_LINGUAS})
  set(mo ${ONDAVIVA_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES/ondaviva.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ONDAVIVA_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${PO_DIR}/${lang}.po
    DEPENDS ${PO_DIR}/${lang}.po
    COMMENT "Compiling the ${lang} catalogue")
  list(APPEND catalogue_files ${mo})
  if(NOT EMSCRIPTEN)
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
  endif()
endforeach()
add_custom_target(ondaviva_catalogues ALL DEPENDS ${catalogue_files})
