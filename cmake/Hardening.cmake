# The Linux build is hardened as Debian builds its packages: the flags
# dpkg-buildflags gives with every hardening feature on (the stack protector,
# _FORTIFY_SOURCE, format checks, read-only relocations bound at start-up:
# -z relro -z now; g++ makes position-independent programs by default).
# The build type keeps its own -g and -O; the source paths stay as they are.
# The sanitizer and fuzzing builds turn it off: their instrumentation and
# glibc's fortified calls get in each other's way.
option(CORVANE_HARDENING "Compile and link with the hardening flags of dpkg-buildflags (Linux)" ON)
if(NOT CORVANE_HARDENING OR WIN32)
    return()
endif()

find_program(CORVANE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${CORVANE_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g|^-O|^-ffile-prefix-map=|^-fdebug-prefix-map=")
    if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
    else()
        foreach(flag IN LISTS flags)
            # glibc's fortified calls need an optimised build.
            if(flag MATCHES "^-D_FORTIFY_SOURCE")
                add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
            else()
                add_compile_options(${flag})
            endif()
        endforeach()
    endif()
endforeach()
