# SPDX-License-Identifier: MIT
# cmake --install BUILD --component postgresql [--prefix P]: PGXS's make install. Without --prefix the
# files go to the server's own folders, as pg_config names them; with a prefix other than the one
# configured, under it, as make install DESTDIR=P puts them; and under DESTDIR in either case.
set(destination "$ENV{DESTDIR}")
if(NOT CMAKE_INSTALL_PREFIX STREQUAL QUORBEL_CONFIGURED_PREFIX)
  string(APPEND destination "${CMAKE_INSTALL_PREFIX}")
endif()
execute_process(COMMAND ${QUORBEL_PGXS_MAKE} -s ${QUORBEL_PGXS_ARGUMENTS} install DESTDIR=${destination}
                COMMAND_ERROR_IS_FATAL ANY)
foreach(folder pkglibdir sharedir)
  execute_process(COMMAND ${QUORBEL_PG_CONFIG} --${folder} OUTPUT_VARIABLE ${folder} OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
message(STATUS "Installed the PostgreSQL extension: ${destination}${pkglibdir}/quorbel.so and "
               "${destination}${sharedir}/extension/quorbel.control with its scripts")
