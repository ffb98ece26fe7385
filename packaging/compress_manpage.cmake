# Run by CPack after it has installed into its staging folder: Debian keeps
# manual pages compressed with gzip -9n (no name, no time stamp, so the
# package's bytes do not depend on when it was built).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${page} failed")
  endif()
endforeach()
