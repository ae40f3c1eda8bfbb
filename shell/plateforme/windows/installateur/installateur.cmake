# The installer, written by Debian's makensis beside velorin.exe: its name and every text it
# shows of the product come from the catalogue's product record.
find_program(VELORIN_MAKENSIS makensis REQUIRED)
string(REPLACE " " "-" nom_fichier "${VELORIN_NOM}")
set(VELORIN_INSTALLATEUR ${CMAKE_BINARY_DIR}/${nom_fichier}-${PROJECT_VERSION}-installation.exe)
add_custom_command(
  OUTPUT ${VELORIN_INSTALLATEUR}
  COMMAND ${VELORIN_MAKENSIS} -V2 -INPUTCHARSET UTF8 "-DNOM=${VELORIN_NOM}" -DVERSION=${PROJECT_VERSION}
          -DEDITEUR=${VELORIN_EDITEUR} -DIDENTIFIANT=${VELORIN_IDENTIFIANT} -DPROGRAMME=$<TARGET_FILE:velorin>
          -DICONE=${VELORIN_ICONE} -DSORTIE=${VELORIN_INSTALLATEUR} ${CMAKE_CURRENT_LIST_DIR}/velorin.nsi
  DEPENDS velorin ${CMAKE_CURRENT_LIST_DIR}/velorin.nsi ${VELORIN_ICONE}
  COMMENT "Installateur Windows")
add_custom_target(installateur DEPENDS ${VELORIN_INSTALLATEUR})
