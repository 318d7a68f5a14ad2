# The release's packages, made by CPack from a finished build tree:
# the native build gives the Debian package, the Windows build the zip.
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane authors")
set(CPACK_PACKAGE_CONTACT "${CORVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package-staging)
set(CPACK_STRIP_FILES ON)

# What the packages hold: the package workflows build this alone, and
# packaging builds nothing more (no tests, no benchmarks), so a package is
# made from a tree that built at least this.
add_custom_target(corvane_packaged)
foreach(target corvane Corvane corvane_docs)
    if(TARGET ${target})
        add_dependencies(corvane_packaged ${target})
    endif()
endforeach()
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME corvane-${PROJECT_VERSION}-windows)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_RELEASE ${CORVANE_DEBIAN_REVISION})
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "corvane lists the race tracks of NASCAR Racing 3 and NASCAR Legends\n\
whose palettes differ from the game's reference palette, and converts them\n\
in place: the palettes of their PCX files, and the colour indices of their\n\
textures, sprites and 3D objects.")
    # Depends is what the program links: the C and C++ runtimes, found by
    # dpkg-shlibdeps from the binary itself.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
