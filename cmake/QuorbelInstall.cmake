# SPDX-License-Identifier: MIT
# Install rules (GNUInstallDirs, honours DESTDIR): the command and its manual, and the library with its
# headers, manual, CMake package and pkg-config file. The Debian packages split them (see debian/).
include(CMakePackageConfigHelpers)

# The command: component `command`, the package quorbel.
install(TARGETS quorbel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT command)
install(FILES man/quorbel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT command)

# The library: component `development`, the package libquorbel-dev. A shared build puts the library
# itself in `library` and only its development link in `development`.
install(TARGETS quorbel_library EXPORT quorbelTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library) # a Windows DLL
install(DIRECTORY include/quorbel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(FILES man/quorbel.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)

set(cmake_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/quorbel)
install(EXPORT quorbelTargets NAMESPACE quorbel:: DESTINATION ${cmake_package_dir} COMPONENT development)
configure_package_config_file(cmake/quorbelConfig.cmake.in quorbelConfig.cmake
                              INSTALL_DESTINATION ${cmake_package_dir})
write_basic_package_version_file(quorbelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quorbelConfig.cmake ${PROJECT_BINARY_DIR}/quorbelConfigVersion.cmake
        DESTINATION ${cmake_package_dir} COMPONENT development)

# Absolute paths under the prefix, so that pkg-config leaves out the system ones; a tree installed
# elsewhere is used with pkg-config --define-variable=prefix=...
# A static library on Windows: its users import nothing (see QUORBEL_API).
set(quorbel_pc_defines "")
if(WIN32 AND NOT BUILD_SHARED_LIBS)
  set(quorbel_pc_defines " -DQUORBEL_STATIC")
endif()
configure_file(cmake/quorbel.pc.in quorbel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorbel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)

