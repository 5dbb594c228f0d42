# Beside the page: its manifest, icons and offline worker, which make it an
# installable app that opens without a network where it is served over http
# (web/offline_files.py). The page alone still works from a disk.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(OFFLINE_ICONS ${CMAKE_BINARY_DIR}/ondaviva-192.png ${CMAKE_BINARY_DIR}/ondaviva-512.png)
set(OFFLINE_FILES ${CMAKE_BINARY_DIR}/ondaviva.webmanifest ${CMAKE_BINARY_DIR}/ondaviva-offline.js)
add_custom_command(
  OUTPUT ${OFFLINE_ICONS} ${OFFLINE_FILES}
  COMMAND ${RSVG_CONVERT} -w 192 -h 192 -o ${CMAKE_BINARY_DIR}/ondaviva-192.png
          ${CMAKE_SOURCE_DIR}/packaging/ondaviva.svg
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 -o ${CMAKE_BINARY_DIR}/ondaviva-512.png
          ${CMAKE_SOURCE_DIR}/packaging/ondaviva.svg
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/offline_files.py ${PAGE_HTML}
          ${CMAKE_CURRENT_SOURCE_DIR}/offline_worker.js ${OFFLINE_ICONS}
  DEPENDS ${PAGE_HTML} ${CMAKE_SOURCE_DIR}/packaging/ondaviva.svg
          ${CMAKE_CURRENT_SOURCE_DIR}/offline_files.py ${CMAKE_CURRENT_SOURCE_DIR}/offline_worker.js
  COMMENT "The page's manifest, icons and offline worker")
add_custom_target(ondaviva_offline ALL DEPENDS ${OFFLINE_ICONS} ${OFFLINE_FILES})
add_dependencies(ondaviva_offline ondaviva_html)
