# velorin.exe's resources: the icon drawn from the application's logo at every size Windows
# asks for, the version block and the manifest. The icon lands at the top of the build
# folder, where the installer takes it too.
find_program(VELORIN_RSVG rsvg-convert REQUIRED)
find_program(VELORIN_ICOTOOL icotool REQUIRED)
set(VELORIN_LOGO ${CMAKE_SOURCE_DIR}/frontend/public/medias/logos/velorin.svg)
set(VELORIN_ICONE ${CMAKE_BINARY_DIR}/velorin.ico)
set(images_icone)
set(commandes_icone)
foreach(taille 16 20 24 32 40 48 64 128 256)
  set(image ${CMAKE_CURRENT_BINARY_DIR}/icone-${taille}.png)
  list(APPEND commandes_icone COMMAND ${VELORIN_RSVG} -w ${taille} -h ${taille} -o ${image} ${VELORIN_LOGO})
  # 256 px stays PNG inside the icon, as Windows expects; the small ones are bitmaps.
  if(taille EQUAL 256)
    list(APPEND images_icone --raw=${image})
  else()
    list(APPEND images_icone ${image})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${VELORIN_ICONE}
  ${commandes_icone}
  COMMAND ${VELORIN_ICOTOOL} -c -o ${VELORIN_ICONE} ${images_icone}
  DEPENDS ${VELORIN_LOGO}
  COMMENT "Icône Windows tirée du logo")

set(VELORIN_MANIFESTE ${CMAKE_CURRENT_BINARY_DIR}/velorin.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/velorin.manifest.in ${VELORIN_MANIFESTE} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/velorin.rc.in ${CMAKE_CURRENT_BINARY_DIR}/velorin.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/velorin.rc PROPERTIES
  OBJECT_DEPENDS "${VELORIN_ICONE};${VELORIN_MANIFESTE}")
target_sources(velorin PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/velorin.rc)
