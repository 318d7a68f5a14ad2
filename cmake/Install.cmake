# Where `cmake --install` puts Corvane's files: the Linux layout under the
# prefix, or, for Windows, every file at the top of one folder (the zip's).
include(GNUInstallDirs)

if(WIN32)
    set(CORVANE_INSTALL_BINDIR .)
    set(CORVANE_INSTALL_DOCDIR .)
else()
    set(CORVANE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
    # Debian's place, named after the package rather than the project.
    set(CORVANE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/corvane)
endif()

if(WIN32)
    # The version resource both programs include: their file properties.
    enable_language(RC)
    set(CORVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionInfo.rc.in ${CORVANE_GENERATED_DIR}/VersionInfo.rc @ONLY)

    # README and licence as text files Notepad shows as they are: CRLF line ends.
    foreach(pair README.md:README.txt LICENSE:LICENSE.txt)
        string(REPLACE ":" ";" pair ${pair})
        list(GET pair 0 source)
        list(GET pair 1 target)
        file(READ ${PROJECT_SOURCE_DIR}/${source} text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE ${CORVANE_GENERATED_DIR}/${target} "${text}")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
        install(FILES ${CORVANE_GENERATED_DIR}/${target} DESTINATION ${CORVANE_INSTALL_DOCDIR})
    endforeach()
else()
    # corvane(1), compressed as Debian's manual pages are.
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/corvane.1.gz
        COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/corvane.1 > ${CMAKE_BINARY_DIR}/corvane.1.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/corvane.1
        VERBATIM)
    add_custom_target(corvane_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/corvane.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/corvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CORVANE_INSTALL_DOCDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CORVANE_INSTALL_DOCDIR} RENAME copyright)
endif()
