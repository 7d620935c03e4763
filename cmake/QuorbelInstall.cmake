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

# pkg-config's file, relocatable: its paths are taken from where it lies (${pcfiledir}), so that it
# works from whatever prefix the tree is installed under or moved to. Under /usr they are absolute, so
# that pkg-config leaves out the system folders, which it finds only as they are written.
# A static library on Windows: its users import nothing (see QUORBEL_API).
set(quorbel_pc_defines "")
if(WIN32 AND NOT BUILD_SHARED_LIBS)
  set(quorbel_pc_defines " -DQUORBEL_STATIC")
endif()
file(RELATIVE_PATH quorbel_pc_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" quorbel_pc_to_prefix "${quorbel_pc_to_prefix}")
set(quorbel_pc_prefix "\${pcfiledir}/${quorbel_pc_to_prefix}")
configure_file(cmake/quorbel.pc.in quorbel-relocatable.pc @ONLY)
set(quorbel_pc_prefix "/usr")
configure_file(cmake/quorbel.pc.in quorbel-usr.pc @ONLY)
# Chosen when it is installed, by the prefix it is installed under (cmake --install --prefix).
install(CODE "
  set(quorbel_pc \"${PROJECT_BINARY_DIR}/quorbel-relocatable.pc\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" OR IS_ABSOLUTE \"${CMAKE_INSTALL_LIBDIR}\")
    set(quorbel_pc \"${PROJECT_BINARY_DIR}/quorbel-usr.pc\")
  endif()
  file(INSTALL \"\${quorbel_pc}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\"
       RENAME quorbel.pc)" COMPONENT development)
