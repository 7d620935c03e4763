# Run by CPack on its staging tree before it builds the package: compresses the manual pages and the
# changelog as Debian's policy asks (gzip -9n: best compression, no name or time stamp inside).
file(GLOB_RECURSE docs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*.1"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
foreach(doc IN LISTS docs)
  execute_process(COMMAND gzip -9n "${doc}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
