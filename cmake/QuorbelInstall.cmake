# SPDX-License-Identifier: MIT
# Install rules (GNUInstallDirs, honours DESTDIR), the CMake package and pkg-config file of the
# library, and the Debian packages made by `cpack -G DEB`: quorbel, the command, and libquorbel-dev,
# what a program that uses the library is built with.
include(CMakePackageConfigHelpers)

set(QUORBEL_MAINTAINER "quorbel developers <quorbel-devel@example.org>"
    CACHE STRING "Maintainer named in the Debian packages")

# The command: component `command`, the package quorbel.
install(TARGETS quorbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT command)
install(FILES man/quorbel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT command)

# The library: component `development`, the package libquorbel-dev. A shared build puts the library
# itself in `library` and only its development link in `development`.
install(TARGETS quorbel_library EXPORT quorbelTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
install(DIRECTORY include/quorbel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(FILES man/quorbel.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)

set(cmake_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/quorbel)
install(EXPORT quorbelTargets NAMESPACE quorbel:: DESTINATION ${cmake_package_dir} COMPONENT development)
configure_package_config_file(cmake/quorbelConfig.cmake.in quorbelConfig.cmake
                              INSTALL_DESTINATION ${cmake_package_dir})
write_basic_package_version_file(quorbelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quorbelConfig.cmake ${PROJECT_BINARY_DIR}/quorbelConfigVersion.cmake
        DESTINATION ${cmake_package_dir} COMPONENT development)

# The .pc file finds the prefix from where it lies, so the installed tree can be moved.
file(RELATIVE_PATH QUORBEL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QUORBEL_PC_TO_PREFIX "${QUORBEL_PC_TO_PREFIX}")
configure_file(cmake/quorbel.pc.in quorbel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorbel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)

# Each package carries the release notes and the copyright in its own documentation folder.
configure_file(packaging/changelog.in changelog @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/changelog packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorbel
        COMPONENT command)
install(FILES ${PROJECT_BINARY_DIR}/changelog packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libquorbel-dev COMPONENT development)

# The Debian packages: cpack -G DEB in the build tree (packaging/build-debs.sh does it with Debian's
# build flags).
set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_VENDOR "The quorbel developers")
set(CPACK_PACKAGE_CONTACT "${QUORBEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORBEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL command development)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS OFF)

# Each package's description below begins with its own summary line. CPack would put the project's
# summary before it, unless that is left at CPack's default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")

set(CPACK_DEBIAN_COMMAND_PACKAGE_NAME quorbel)
set(CPACK_DEBIAN_COMMAND_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_COMMAND_PACKAGE_SHLIBDEPS ON)
# The first line is the summary; the rest, each line under 80 columns, the long description.
string(CONCAT CPACK_DEBIAN_COMMAND_DESCRIPTION
       "convert Roman numerals to decimal numbers\n"
       "quorbel reads Roman numerals given as arguments and writes one line for\n"
       "each with its decimal value, as in MCMXCIV = 1994. It reads them as plain\n"
       "arithmetic: each letter adds its value, and only the six subtractive pairs\n"
       "CM, CD, XC, XL, IX and IV subtract, so IIII is 4 and IM is 1001.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libquorbel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
       "Roman numeral library for C and C++ (development files)\n"
       "libquorbel reads Roman numerals leniently, as plain arithmetic, or strictly,\n"
       "in the standard form up to 3,999 or with overlined thousands up to\n"
       "3,999,999, from any buffer, and says what was wrong and where. It also\n"
       "writes numerals, in either case, into a buffer of the caller's.\n"
       "\n"
       "This package holds the headers, the static library, the CMake package\n"
       "(quorbel::scanner), the pkg-config file and the manual page quorbel(3).")

# Debian wants manual pages and changelogs compressed; a plain install keeps them as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/QuorbelCompressDocs.cmake)
include(CPack)
