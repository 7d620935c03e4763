# SPDX-License-Identifier: MIT
# Run by CPack on its staging tree before it builds the packages: compresses the manual pages and the
# changelogs as Debian's policy asks (gzip -9n: best compression, no name or time stamp inside).
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER staged INCLUDE REGEX "/share/(man/man[1-9]/[^/]+\\.[1-9]|doc/[^/]+/changelog)$")
foreach(doc IN LISTS staged)
  execute_process(COMMAND gzip -9n "${doc}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
