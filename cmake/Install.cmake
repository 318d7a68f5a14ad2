# Where `cmake --install` puts Corvane's files: the Linux layout under the
# prefix, or, for Windows, every file at the top of one folder (the zip's).
include(GNUInstallDirs)

# Who makes the Debian package, and its revision of the release.
set(CORVANE_MAINTAINER "The Corvane authors <corvane@example.org>" CACHE STRING
    "The Debian package's Maintainer, NAME <ADDRESS>")
set(CORVANE_DEBIAN_REVISION 1)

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

    # README, changelog and licences as text files Notepad shows as they
    # are: CRLF line ends. The notices are the Debian package's copyright
    # followed by those of the runtime libraries the programs link statically.
    foreach(pair README.md:README.txt CHANGELOG.md:CHANGELOG.txt LICENSE:LICENSE.txt
                 packaging/copyright+packaging/windows-runtime-notices:THIRD-PARTY-NOTICES.txt)
        string(REPLACE ":" ";" pair ${pair})
        list(GET pair 0 sources)
        list(GET pair 1 target)
        string(REPLACE "+" ";" sources ${sources})
        set(text "")
        foreach(source IN LISTS sources)
            file(READ ${PROJECT_SOURCE_DIR}/${source} part)
            string(APPEND text "${part}")
            set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
        endforeach()
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE ${CORVANE_GENERATED_DIR}/${target} "${text}")
        install(FILES ${CORVANE_GENERATED_DIR}/${target} DESTINATION ${CORVANE_INSTALL_DOCDIR})
    endforeach()
else()
    # The Debian package's changelog, naming its maintainer.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
    file(STRINGS ${CMAKE_BINARY_DIR}/changelog.Debian first_entry LIMIT_COUNT 1)
    if(NOT first_entry MATCHES "^corvane \\(${PROJECT_VERSION}-${CORVANE_DEBIAN_REVISION}\\) ")
        message(FATAL_ERROR "packaging/changelog.Debian.in does not begin with version ${PROJECT_VERSION}-${CORVANE_DEBIAN_REVISION}")
    endif()

    # corvane(1) and the changelogs, compressed as Debian's are (no name or
    # time in the gzip header).
    set(compressed "")
    foreach(pair ${PROJECT_SOURCE_DIR}/corvane.1:corvane.1.gz ${PROJECT_SOURCE_DIR}/CHANGELOG.md:changelog.gz
                 ${CMAKE_BINARY_DIR}/changelog.Debian:changelog.Debian.gz)
        string(REPLACE ":" ";" pair ${pair})
        list(GET pair 0 source)
        list(GET pair 1 target)
        add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${target}
            COMMAND gzip -9nc ${source} > ${CMAKE_BINARY_DIR}/${target}
            DEPENDS ${source}
            VERBATIM)
        list(APPEND compressed ${CMAKE_BINARY_DIR}/${target})
    endforeach()
    add_custom_target(corvane_docs ALL DEPENDS ${compressed})
    install(FILES ${CMAKE_BINARY_DIR}/corvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CORVANE_INSTALL_DOCDIR})
    # The licences of Corvane and of every component the program holds.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CORVANE_INSTALL_DOCDIR})
endif()
