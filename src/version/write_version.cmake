# cmake -DVERSION=... -DSOURCE_DIR=... -DTEMPLATE=... -DOUTPUT=... -P write_version.cmake
set(TALLOWMERE_DESCRIBE "")
find_package(Git QUIET)
if(GIT_FOUND)
  # Only a checkout of these sources counts, not one that merely holds them.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                  WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE top_result ERROR_QUIET)
  if(top_result EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(top_result EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --always --dirty
                    WORKING_DIRECTORY ${SOURCE_DIR}
                    OUTPUT_VARIABLE TALLOWMERE_DESCRIBE OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
endif()
if(TALLOWMERE_DESCRIBE STREQUAL "")
  set(TALLOWMERE_VERSION_TEXT "${VERSION}")
else()
  set(TALLOWMERE_VERSION_TEXT "${VERSION} (git ${TALLOWMERE_DESCRIBE})")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
