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
# of pellam_test_pch, so Qt's headers are parsed once for all of them.
# A precompiled header differs in every build folder, which defeats the
# compiler cache: with ccache the build relies on the cache instead.
function(pellam_use_pch target)
    if(PELLAM_USE_PCH)
        target_precompile_headers(${target} PRIVATE ${PELLAM_PCH_HEADERS})
    endif()
endfunction()

# pellam_add_test(NAME name SOURCES files... [LIBS libs...] [QUICK] [ENV vars...])
# Every test runs headless with its own temporary HOME and XDG folders, so
# no test sees another one's profile or the developer's.
function(pellam_add_test)
    cmake_parse_arguments(T "QUICK" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${PELLAM_TEST_QT_LIBS} ${T_LIBS})
    # The helpers that several tests share live at the top of tests/.
    target_include_directories(${T_NAME} PRIVATE ${PELLAM_SOURCE_DIR}/tests)
    if(PELLAM_USE_PCH)
        target_precompile_headers(${T_NAME} REUSE_FROM pellam_test_pch)
    endif()
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(home ${CMAKE_BINARY_DIR}/test-home/${T_NAME})
    add_test(NAME ${T_NAME}
        COMMAND ${CMAKE_COMMAND} -E env
            HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
            XDG_CACHE_HOME=${home}/cache XDG_RUNTIME_DIR=${home}/run
            ${T_ENV}
            ${PELLAM_SOURCE_DIR}/scripts/run-isolated.sh ${home} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${PELLAM_SOURCE_DIR}/scripts/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        TIMEOUT 300)
endfunction()
