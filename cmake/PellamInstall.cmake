# Installs the program the way a Linux desktop finds it: the program and the
# libraries and modules it loads in one private folder (they find each other
# beside themselves, as in the build folder), the command on the PATH as a
# link to it, and the desktop entry, icons and AppStream metainfo in their
# XDG places.
include(GNUInstallDirs)

set(PELLAM_PRIVATE_DIR ${CMAKE_INSTALL_LIBDIR}/pellam)
install(TARGETS pellam pellam_ui pellam_web kelvo kelvo_crypto kelvo_media quor brisk
        RUNTIME DESTINATION ${PELLAM_PRIVATE_DIR}
        LIBRARY DESTINATION ${PELLAM_PRIVATE_DIR})
file(RELATIVE_PATH PELLAM_PROGRAM_FROM_BIN
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${PELLAM_PRIVATE_DIR}/pellam)
install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pellam\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"${PELLAM_PROGRAM_FROM_BIN}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link} -> ${PELLAM_PROGRAM_FROM_BIN}\")")

set(PELLAM_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/ui/desktop)
install(FILES ${PELLAM_DESKTOP_DIR}/pellam.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELLAM_DESKTOP_DIR}/example.orvik.Pellam.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 256)
    install(FILES ${PELLAM_DESKTOP_DIR}/icons/${size}x${size}/pellam.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
