# The translation catalogues compiled into ":/translations":
# - the program's own, ui_<code>.qm: the texts of the sources (lupdate over
#   ui/pc and the QML files) merged with the translations kept in
#   ui/translations/ui_<code>.ts, then compiled with lrelease; rebuilt only
#   when a source or a catalogue changes;
# - Qt's own, qt_<code>.qm, with the catalogues it loads, copied from
#   Debian's qttranslations5-l10n when CMake runs.
# Sets PELLAM_TRANSLATIONS_SOURCES to the compiled resource for pellam_ui.

get_target_property(qmake_location Qt5::qmake IMPORTED_LOCATION)
get_filename_component(qt_bin_dir ${qmake_location} DIRECTORY)
foreach(tool lupdate lrelease lconvert)
    string(TOUPPER ${tool} variable)
    find_program(PELLAM_${variable} ${tool} HINTS ${qt_bin_dir} NO_DEFAULT_PATH)
    find_program(PELLAM_${variable} ${tool})
    if(NOT PELLAM_${variable})
        message(FATAL_ERROR "${tool} is missing: install the package qttools5-dev-tools")
    endif()
endforeach()

set(PELLAM_QT_TRANSLATIONS_DIR /usr/share/qt5/translations
    CACHE PATH "Folder of Qt's translation catalogues")
# Language code of the program to Qt's catalogue; the others fall back
# (fr_CA to fr, es_419 to es) when they load.
set(qt_catalogues en de fr it es ja zh_CN ko nl pt=pt_PT)
# The catalogues that Qt's qt_<code>.qm loads with it.
set(qt_modules qtbase qtscript qtmultimedia qtxmlpatterns)

set(translations_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
set(qrc_text "<RCC>\n    <qresource prefix=\"/translations\">\n")
foreach(entry ${qt_catalogues})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 code)
    list(GET pair -1 source)
    set(catalogue ${PELLAM_QT_TRANSLATIONS_DIR}/qt_${source}.qm)
    if(NOT EXISTS ${catalogue})
        message(FATAL_ERROR "${catalogue} is missing: install the package qttranslations5-l10n")
    endif()
    configure_file(${catalogue} ${translations_dir}/qt_${code}.qm COPYONLY)
    string(APPEND qrc_text "        <file>qt_${code}.qm</file>\n")
    foreach(module ${qt_modules})
        set(module_catalogue ${PELLAM_QT_TRANSLATIONS_DIR}/${module}_${source}.qm)
        if(EXISTS ${module_catalogue})
            configure_file(${module_catalogue} ${translations_dir}/${module}_${source}.qm COPYONLY)
            string(APPEND qrc_text "        <file>${module}_${source}.qm</file>\n")
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/ui/pc/*.cpp ${PROJECT_SOURCE_DIR}/ui/pc/*.h
    ${PROJECT_SOURCE_DIR}/ui/resources/*.qml)
string(REPLACE ";" "\n" source_list "${text_sources}")
file(CONFIGURE OUTPUT ${translations_dir}/sources.lst CONTENT "${source_list}\n")
file(GLOB program_catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/ui/translations/ui_*.ts)
foreach(ts ${program_catalogues})
    get_filename_component(name ${ts} NAME_WE)
    string(REGEX REPLACE "^ui_" "" code ${name})
    set(extracted ${translations_dir}/${name}.sources.ts)
    # The catalogue is replaced only when its content changes, so that a
    # change of a source without a new text compiles no resources again.
    add_custom_command(
        OUTPUT ${translations_dir}/${name}.stamp
        BYPRODUCTS ${translations_dir}/${name}.qm
        COMMAND ${CMAKE_COMMAND} -E rm -f ${extracted}
        COMMAND ${PELLAM_LUPDATE} -silent -locations none -source-language en
                -target-language ${code} @${translations_dir}/sources.lst -ts ${extracted}
        COMMAND ${PELLAM_LCONVERT} -target-language ${code} -i ${extracted} -i ${ts}
                -o ${translations_dir}/${name}.merged.ts
        COMMAND ${PELLAM_LRELEASE} -silent ${translations_dir}/${name}.merged.ts
                -qm ${translations_dir}/${name}.new.qm
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${translations_dir}/${name}.new.qm
                ${translations_dir}/${name}.qm
        COMMAND ${CMAKE_COMMAND} -E touch ${translations_dir}/${name}.stamp
        DEPENDS ${ts} ${text_sources} ${translations_dir}/sources.lst
        COMMENT "Building the translation catalogue ${name}.qm"
        VERBATIM)
    list(APPEND catalogue_stamps ${translations_dir}/${name}.stamp)
    string(APPEND qrc_text "        <file>${name}.qm</file>\n")
endforeach()
string(APPEND qrc_text "    </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${translations_dir}/translations.qrc CONTENT "${qrc_text}")
qt5_add_resources(PELLAM_TRANSLATIONS_SOURCES ${translations_dir}/translations.qrc)
add_custom_target(pellam_translations DEPENDS ${catalogue_stamps})
set_source_files_properties(${PELLAM_TRANSLATIONS_SOURCES} PROPERTIES
    SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON)
