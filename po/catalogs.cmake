# The catalogs, one PO file a language in po/: adding a language is adding
# its PO file. At configure time the PO files are copied, with a LINGUAS
# file naming them, into PO_DIR, where msgfmt finds them to merge their
# translations into the menu entries and metainfo (data/).
find_program(MSGFMT msgfmt REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB po_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(PO_DIR ${CMAKE_BINARY_DIR}/po)
set(PO_FILES)
set(languages "")
foreach(po IN LISTS po_files)
  get_filename_component(language ${po} NAME_WE)
  configure_file(${po} ${PO_DIR}/${language}.po COPYONLY)
  list(APPEND PO_FILES ${PO_DIR}/${language}.po)
  string(APPEND languages "${language}\n")
endforeach()
file(CONFIGURE OUTPUT ${PO_DIR}/LINGUAS CONTENT "${languages}")

# add_catalogs(<target>): every catalog checked by msgfmt (a placeholder
# or plural form that does not match the German text fails the build) and
# compiled into the source of the catalogs, which the target builds in.
function(add_catalogs target)
  set(mo_files)
  foreach(po IN LISTS PO_FILES)
    get_filename_component(language ${po} NAME_WE)
    set(mo ${PO_DIR}/${language}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${MSGFMT} --check -o ${mo} ${po}
      DEPENDS ${po} COMMENT "Checking the ${language} catalog" VERBATIM)
    list(APPEND mo_files ${mo})
  endforeach()
  set(source ${PO_DIR}/catalogs.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/po/catalogs.py ${source}
      ${PROJECT_SOURCE_DIR}/po/wellenlehre.pot ${mo_files}
    DEPENDS ${mo_files} ${PROJECT_SOURCE_DIR}/po/catalogs.py ${PROJECT_SOURCE_DIR}/po/wellenlehre.pot VERBATIM)
  target_sources(${target} PRIVATE ${source})
  # The start page's texts, for the site (site/site.cmake).
  if(EMSCRIPTEN)
    set(page ${PROJECT_SOURCE_DIR}/site/index.html.in)
    add_custom_command(OUTPUT ${PO_DIR}/start_page.json
      COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/po/catalogs.py --page ${page} ${PO_DIR}/start_page.json
        ${mo_files}
      DEPENDS ${mo_files} ${page} ${PROJECT_SOURCE_DIR}/po/catalogs.py ${PROJECT_SOURCE_DIR}/po/html_texts.py
      VERBATIM)
    add_custom_target(start_page_texts ALL DEPENDS ${PO_DIR}/start_page.json)
  endif()
endfunction()
