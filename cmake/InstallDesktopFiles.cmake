# Runs at install time (cmake/Install.cmake sets ORX_MKINSTALL and
# ORX_INSTALL_ROOT): writes the menu entry, the MIME package
# and the manual page for the prefix being installed to, and installs them.
# A plain install (no DESTDIR, as for a user's ~/.local) then refreshes the
# desktop's MIME, menu and icon caches under the prefix; a package leaves
# that to the system's triggers.

set(prefix "${CMAKE_INSTALL_PREFIX}")
# The files are made in a private temporary folder of the user who installs:
# the build folder may belong to somebody else, and an install as root then
# leaves nothing there that the user could not replace.
set(tmp "$ENV{TMPDIR}")
if(NOT IS_DIRECTORY "${tmp}")
    set(tmp /tmp)
endif()
execute_process(COMMAND mktemp -d "${tmp}/orxide-install.XXXXXXXX"
    OUTPUT_VARIABLE ORX_STAGE OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT IS_DIRECTORY "${ORX_STAGE}")
    message(FATAL_ERROR "cannot make a temporary folder in ${tmp} (${result})")
endif()
execute_process(COMMAND "${ORX_MKINSTALL}" "${prefix}/bin/orxide" "${prefix}/${ORX_INSTALL_ROOT}" "${ORX_STAGE}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${ORX_STAGE}")
    message(FATAL_ERROR "orxmkinstall failed (${result})")
endif()
execute_process(COMMAND gzip -9n "${ORX_STAGE}/orxide.1" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${ORX_STAGE}")
    message(FATAL_ERROR "gzip of the manual page failed (${result})")
endif()

file(INSTALL DESTINATION "${prefix}/share/applications" TYPE FILE FILES "${ORX_STAGE}/orxide.desktop")
file(INSTALL DESTINATION "${prefix}/share/mime/packages" TYPE FILE FILES "${ORX_STAGE}/orxide.xml")
file(INSTALL DESTINATION "${prefix}/share/man/man1" TYPE FILE FILES "${ORX_STAGE}/orxide.1.gz")
file(REMOVE_RECURSE "${ORX_STAGE}")

# bin/orxide: a relative link, so the tree may move with its prefix. The
# program finds its installation root through the link.
set(link "$ENV{DESTDIR}${prefix}/bin/orxide")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${prefix}/bin")
file(REMOVE "${link}")
file(CREATE_LINK "../${ORX_INSTALL_ROOT}/BIN/orxide" "${link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/bin/orxide")
message(STATUS "Installing: ${link}")

if("$ENV{DESTDIR}" STREQUAL "")
    foreach(step IN ITEMS "update-mime-database;share/mime" "update-desktop-database;share/applications"
                          "gtk-update-icon-cache;-q;-t;-f;share/icons/hicolor")
        list(POP_BACK step folder)
        list(POP_FRONT step tool)
        find_program(ORX_${tool} ${tool})
        if(ORX_${tool} AND IS_DIRECTORY "${prefix}/${folder}")
            execute_process(COMMAND "${ORX_${tool}}" ${step} "${prefix}/${folder}" RESULT_VARIABLE result)
            if(NOT result EQUAL 0)
                message(WARNING "${tool} ${prefix}/${folder} failed (${result})")
            endif()
        endif()
    endforeach()
endif()
