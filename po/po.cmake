# The catalogues of po/: msgfmt checks each language's .po and turns it into
# the .mo the programs read, in the build tree's locale/LL/LC_MESSAGES
# (where a program of the build tree looks first), installed under
# share/locale. The page carries them too, less the texts only the window
# and the runner show (web/CMakeLists.txt).
include(GNUInstallDirs)
find_program(MSGFMT msgfmt REQUIRED)
set(PO_DIR ${CMAKE_SOURCE_DIR}/po)
file(READ ${PO_DIR}/LINGUAS linguas)
string(REGEX REPLACE "[ \t\r\n]+" ";" linguas "${linguas}")
list(FILTER linguas EXCLUDE REGEX "^$")
set(ONDAVIVA_LINGUAS ${linguas})
set(ONDAVIVA_LOCALE_BUILD_DIR ${CMAKE_BINARY_DIR}/locale)
set(catalogue_files)
foreach(lang ${ONDAVIVA_LINGUAS})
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
