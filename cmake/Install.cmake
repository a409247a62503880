# cmake --install lays the installation tree out under PREFIX/lib/orx-pascal-lite
# with the link PREFIX/bin/orxide and the files the desktop looks for under
# PREFIX/share; CPack makes the Debian package of the same files.

set(ORX_INSTALL_ROOT lib/orx-pascal-lite)
set(ORX_APPSTREAM_ID example.orxpascal.orxide)
set(ORX_MENU_ENTRY orxide.desktop)
set(ORX_HOMEPAGE https://www.orxpascal.example/)

# The tree as the build made it, whatever is in it (other parts of the build
# add to it); the programs built here go through install(TARGETS) instead,
# which keeps them executable and strips them for the package.
set(ORX_INSTALLED_PROGRAMS orxide orxpc executer)
set(ORX_PROGRAM_EXCLUDES)
foreach(program IN LISTS ORX_INSTALLED_PROGRAMS)
    get_target_property(name ${program} OUTPUT_NAME)
    if(NOT name)
        set(name ${program})
    endif()
    get_target_property(suffix ${program} SUFFIX)
    if(NOT suffix)
        set(suffix "${CMAKE_EXECUTABLE_SUFFIX}")
    endif()
    string(REPLACE "." "\\." pattern "/BIN/${name}${suffix}$")
    list(APPEND ORX_PROGRAM_EXCLUDES REGEX "${pattern}" EXCLUDE)
endforeach()
install(DIRECTORY ${ORX_ROOT_DIR}/ DESTINATION ${ORX_INSTALL_ROOT}
    USE_SOURCE_PERMISSIONS ${ORX_PROGRAM_EXCLUDES})
install(TARGETS ${ORX_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${ORX_INSTALL_ROOT}/BIN)

# HELP/fpref links to the Free Pascal reference outside the tree. Installed
# in the same top-level folder as the reference (/usr), the link is made
# relative, as Debian's policy asks; elsewhere it stays absolute.
install(CODE "set(ORX_HELP_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${ORX_INSTALL_ROOT}/HELP\")")
install(CODE [[
set(link "$ENV{DESTDIR}${ORX_HELP_FOLDER}/fpref")
if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" target)
    string(REGEX MATCH "^/[^/]+" target_top "${target}")
    string(REGEX MATCH "^/[^/]+" folder_top "${ORX_HELP_FOLDER}")
    if(IS_ABSOLUTE "${target}" AND target_top STREQUAL folder_top)
        file(RELATIVE_PATH relative "${ORX_HELP_FOLDER}" "${target}")
        file(REMOVE "${link}")
        file(CREATE_LINK "${relative}" "${link}" SYMBOLIC)
    endif()
endif()
]])

# The icons, drawn by resources/images16/make_images16.py.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION share/icons)

configure_file(${PROJECT_SOURCE_DIR}/packaging/orxide.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/${ORX_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ORX_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)

# The copyright and the change log, as Debian keeps them for every package.
set(ORX_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${ORX_CHANGELOG_GZ}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${ORX_CHANGELOG_GZ}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the change log")
add_custom_target(orx_changelog ALL DEPENDS ${ORX_CHANGELOG_GZ})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${ORX_CHANGELOG_GZ}
    DESTINATION share/doc/orx-pascal-lite)

# The menu entry, the MIME package and the manual page name the installed
# program and tree, so they are written at install time, for the prefix
# given then, by the program's own texts (orxmkinstall).
install(CODE "set(ORX_MKINSTALL \"$<TARGET_FILE:orxmkinstall>\")
set(ORX_INSTALL_ROOT \"${ORX_INSTALL_ROOT}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDesktopFiles.cmake)

# The Debian package: scripts/package.sh.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orx-pascal-lite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ORX Development")
set(CPACK_PACKAGE_CONTACT "ORX Development <support@orxpascal.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "IDE for Pascal programs built with Free Pascal")
# Debian wants the lines of the description under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "ORX Pascal Lite is a multiple-document editor with syntax highlighting for"
    "Pascal sources, include files, resource scripts, C/C++ and HTML. It compiles,"
    "makes and builds the primary file with Free Pascal, lists the compiler's"
    "errors and warnings as rows that jump to file, line and column, and runs the"
    "program it built. Find in files, an expression calculator, help topics, code"
    "templates and colour schemes are at hand in its menus.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORX_HOMEPAGE})
# Qt 6 and QScintilla come from the programs' libraries; without Free Pascal
# the IDE still edits and says how to install it when a build is asked for.
# HELP/fpref links to the Free Pascal reference of fp-docs; without it help
# has only the IDE's own topics.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fpc, gdb, fp-docs-3.2.2, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "x-terminal-emulator")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
