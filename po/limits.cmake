# The translator's check without the program (tools/check-translation.py)
# reads po/limits.tsv: where each screen text stands with its room, and the
# fonts' characters. The build writes it afresh (ondaviva-limits, from the
# same places the catalogue fit test checks against), and a test keeps the
# repository's copy equal to it.
folder_program(ondaviva-limits SOURCES write_limits.cpp message_places.cpp message_places.h
               LINKS ondaviva_dialogue)
set(ONDAVIVA_LIMITS_FILE ${CMAKE_BINARY_DIR}/limits.tsv)
add_custom_command(
  OUTPUT ${ONDAVIVA_LIMITS_FILE}
  COMMAND ondaviva-limits ${ONDAVIVA_LIMITS_FILE}
  DEPENDS ondaviva-limits
  COMMENT "Measuring the room of the screens' texts (limits.tsv)")
add_custom_target(ondaviva_limits ALL DEPENDS ${ONDAVIVA_LIMITS_FILE})
add_test(NAME catalogues.limits_kept
         COMMAND bash ${CMAKE_SOURCE_DIR}/po/tests/limits_kept.sh ${CMAKE_SOURCE_DIR}/po/limits.tsv
                 ${ONDAVIVA_LIMITS_FILE})
find_program(PYTHON3 python3 REQUIRED)
add_test(NAME catalogues.translator_check
         COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/tests/check_translation_test.py ${CMAKE_SOURCE_DIR})
