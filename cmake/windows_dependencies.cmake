# The libraries the programs and tests use, for the Windows cross-build: the
# header-only ones from Debian's own headers, GoogleTest built from the
# sources Debian ships (which name its targets GTest::...). The headers are reached through a folder of their own,
# so that the Linux system headers beside them never come into a Windows build.
set(TALLOWMERE_HEADERS ${PROJECT_BINARY_DIR}/windows-headers)
file(MAKE_DIRECTORY ${TALLOWMERE_HEADERS})
foreach(folder CLI nlohmann)
  if(NOT EXISTS ${TALLOWMERE_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${TALLOWMERE_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${TALLOWMERE_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${TALLOWMERE_HEADERS})

if(TALLOWMERE_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
