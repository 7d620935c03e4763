# Install rules (GNUInstallDirs, honours DESTDIR), the CMake package and pkg-config file of the
# scanner library, and the Debian package made by `cpack -G DEB`.
include(CMakePackageConfigHelpers)

set(QUORBEL_MAINTAINER "quorbel developers <quorbel-devel@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

install(TARGETS quorbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quorbel_scanner EXPORT quorbelTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/quorbel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

configure_file(man/quorbel.1.in quorbel.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorbel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

configure_file(packaging/changelog.in changelog @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/changelog packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(cmake_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/quorbel)
install(EXPORT quorbelTargets NAMESPACE quorbel:: DESTINATION ${cmake_package_dir})
configure_package_config_file(cmake/quorbelConfig.cmake.in quorbelConfig.cmake
                              INSTALL_DESTINATION ${cmake_package_dir})
write_basic_package_version_file(quorbelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quorbelConfig.cmake ${PROJECT_BINARY_DIR}/quorbelConfigVersion.cmake
        DESTINATION ${cmake_package_dir})

# The .pc file finds the prefix from where it lies, so the installed tree can be moved.
file(RELATIVE_PATH QUORBEL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QUORBEL_PC_TO_PREFIX "${QUORBEL_PC_TO_PREFIX}")
configure_file(cmake/quorbel.pc.in quorbel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorbel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The Debian package: cpack -G DEB in the build tree.
set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_VENDOR "the quorbel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert Roman numerals to decimal numbers")
# Lines of the long description, each under 80 columns as Debian asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "quorbel reads Roman numerals given as arguments and writes one line for\n"
       "each with its decimal value, as in MCMXCIV = 1994. It reads them as plain\n"
       "arithmetic: each letter adds its value, and only the six subtractive pairs\n"
       "CM, CD, XC, XL, IX and IV subtract, so IIII is 4 and IM is 1001.\n"
       "\n"
       "The package also holds the scanner as a static library for C and C++,\n"
       "with a CMake package (quorbel::scanner) and a pkg-config file.")
set(CPACK_PACKAGE_CONTACT "${QUORBEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORBEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian wants manual pages and changelogs compressed; a plain install keeps them as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/QuorbelCompressDocs.cmake)
include(CPack)
