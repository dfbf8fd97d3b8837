# Shared helpers of the build: precompiled Qt headers and one way to add a test.

get_filename_component(PELLAM_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Every test links this set, so that all of them can share one precompiled
# header (a reused PCH needs the same compile definitions).
set(PELLAM_TEST_QT_LIBS Qt5::Test Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network)

set(PELLAM_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QPointer> <QtCore/QMap> <QtCore/QHash> <QtCore/QVector>
    <QtCore/QDir> <QtCore/QFile> <QtCore/QTimer> <QtCore/QUrl>)

# Gives a target the Qt precompiled header. Test executables reuse the one
# of pellam_test_pch, so Qt's headers are parsed once for all of them. A
# library of a few sources compiles faster without one: making the header
# costs more than parsing it in each of them.
function(pellam_use_pch target)
    if(PELLAM_USE_PCH)
        target_precompile_headers(${target} PRIVATE ${PELLAM_PCH_HEADERS})
    endif()
endfunction()

# pellam_add_test(NAME name SOURCES files... [LIBS libs...] [QUICK] [ENV vars...])
# Every test runs headless with its own temporary HOME and XDG folders, so
# no test sees another one's profile or the developer's.
#
# The tests of one folder share one executable, so that the folder costs one
# link rather than one per test: each test is an object library named after
# it (its own sources, definitions and include folders), its QTEST_MAIN
# registers it by name (tests/test_entry.h) and its ctest test runs the
# folder's executable with that name, in a process of its own. Sources that
# several tests of a folder list are compiled once for the folder, without
# the definitions of any one test. A test with a main of its own (int main,
# QUICK_TEST_MAIN) or marked QUICK keeps an executable of its own.
function(pellam_add_test)
    cmake_parse_arguments(T "QUICK" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
    pellam_test_has_own_main(own_main ${T_SOURCES})
    if(T_QUICK OR own_main)
        add_executable(${T_NAME} ${T_SOURCES})
        pellam_prepare_test_target(${T_NAME})
        set_target_properties(${T_NAME} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        target_link_libraries(${T_NAME} PRIVATE ${PELLAM_TEST_QT_LIBS} ${T_LIBS})
        set(command $<TARGET_FILE:${T_NAME}>)
    else()
        pellam_add_grouped_test(${T_NAME} "${T_SOURCES}" "${T_LIBS}")
        pellam_test_group_name(group)
        set(command $<TARGET_FILE:${group}> ${T_NAME})
    endif()
    set(home ${CMAKE_BINARY_DIR}/test-home/${T_NAME})
    add_test(NAME ${T_NAME}
        COMMAND ${CMAKE_COMMAND} -E env
            HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
            XDG_CACHE_HOME=${home}/cache XDG_RUNTIME_DIR=${home}/run
            DBUS_SESSION_BUS_ADDRESS=unix:path=${home}/run/no-session-bus
            ${T_ENV}
            ${PELLAM_SOURCE_DIR}/scripts/run-isolated.sh ${home} ${command})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${PELLAM_SOURCE_DIR}/scripts/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        TIMEOUT 300)
endfunction()

# Sets var to TRUE when one of the sources defines main itself.
function(pellam_test_has_own_main var)
    set(found FALSE)
    foreach(source ${ARGN})
        get_filename_component(path ${source} ABSOLUTE)
        if(path MATCHES "\\.(cpp|h)$")
            file(STRINGS ${path} mains REGEX "(^|[^A-Za-z0-9_])int[ \t]+main[ \t]*\\(|QUICK_TEST_MAIN")
            if(mains)
                set(found TRUE)
            endif()
        endif()
    endforeach()
    set(${var} ${found} PARENT_SCOPE)
endfunction()

# A test target with the helpers at the top of tests/ and the shared
# precompiled header. The moc sources that AUTOMOC generates for the target
# need neither QtTest nor the registry, and mostly hold nothing: they are
# compiled without the precompiled header.
function(pellam_prepare_test_target target)
    target_include_directories(${target} PRIVATE ${PELLAM_SOURCE_DIR}/tests)
    if(PELLAM_USE_PCH)
        target_precompile_headers(${target} REUSE_FROM pellam_test_pch)
        set_source_files_properties(
            ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

# The name of the executable that holds the tests of the current folder.
function(pellam_test_group_name var)
    file(RELATIVE_PATH folder ${PELLAM_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "tests_${folder}" name)
    set(${var} ${name} PARENT_SCOPE)
endfunction()

# The test's object library; its sources join it when the folder is done
# (pellam_finish_test_group), once every test of the folder is known.
function(pellam_add_grouped_test name sources libs)
    add_library(${name} OBJECT)
    pellam_prepare_test_target(${name})
    target_link_libraries(${name} PUBLIC ${PELLAM_TEST_QT_LIBS} ${libs})
    target_compile_definitions(${name} PRIVATE PELLAM_TEST_NAME="${name}")
    set(paths)
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE)
        list(APPEND paths ${path})
    endforeach()
    set_target_properties(${name} PROPERTIES PELLAM_TEST_SOURCES "${paths}")
    get_property(tests DIRECTORY PROPERTY PELLAM_GROUPED_TESTS)
    if(NOT tests)
        cmake_language(DEFER CALL pellam_finish_test_group)
    endif()
    set_property(DIRECTORY APPEND PROPERTY PELLAM_GROUPED_TESTS ${name})
endfunction()

# Gives each test of the folder its sources, the sources that several of them
# list to one shared object library, and links them all into the folder's
# executable.
function(pellam_finish_test_group)
    get_property(tests DIRECTORY PROPERTY PELLAM_GROUPED_TESTS)
    set(seen)
    set(shared)
    set(libs)
    foreach(test ${tests})
        get_target_property(sources ${test} PELLAM_TEST_SOURCES)
        foreach(source ${sources})
            if(source IN_LIST seen)
                list(APPEND shared ${source})
            endif()
            list(APPEND seen ${source})
        endforeach()
        get_target_property(test_libs ${test} INTERFACE_LINK_LIBRARIES)
        list(APPEND libs ${test_libs})
    endforeach()
    list(REMOVE_DUPLICATES shared)
    list(REMOVE_DUPLICATES libs)
    pellam_test_group_name(group)
    # Compiled once for every folder (tests/CMakeLists.txt).
    add_executable(${group} $<TARGET_OBJECTS:pellam_test_main>)
    set_target_properties(${group} PROPERTIES
        AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    foreach(test ${tests})
        get_target_property(sources ${test} PELLAM_TEST_SOURCES)
        list(REMOVE_ITEM sources ${shared})
        target_sources(${test} PRIVATE ${sources})
        pellam_include_test_entry(${sources})
        target_link_libraries(${group} PRIVATE ${test})
    endforeach()
    if(shared)
        add_library(${group}_shared OBJECT ${shared})
        pellam_prepare_test_target(${group}_shared)
        target_link_libraries(${group}_shared PUBLIC ${libs})
        target_link_libraries(${group} PRIVATE ${group}_shared)
    endif()
endfunction()

# Compiles tests/test_entry.h in front of the sources that register a test
# (QTEST_MAIN and its variants, the helpers' *_TEST_MAIN such as
# PELLAM_XVFB_TEST_MAIN, PELLAM_TEST_ENTRY), and of no other: it costs
# the QtTest headers, which the generated moc sources and helpers do not need.
# With the precompiled header it comes in through that instead.
function(pellam_include_test_entry)
    if(PELLAM_USE_PCH)
        return()
    endif()
    foreach(source ${ARGN})
        if(source MATCHES "\\.cpp$")
            file(STRINGS ${source} entries REGEX "TEST_([A-Z0-9]+_)?MAIN\\(|PELLAM_TEST_ENTRY")
            if(entries)
                set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS
                    -include ${PELLAM_SOURCE_DIR}/tests/test_entry.h)
            endif()
        endif()
    endforeach()
endfunction()
