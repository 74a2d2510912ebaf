# Cross-builds the Windows programs (x86-64) with Debian's mingw-w64.
# The posix flavour of the compiler: std::thread and std::mutex need it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALLOWMERE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALLOWMERE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALLOWMERE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TALLOWMERE_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALLOWMERE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No DLL beyond Windows' own beside the programs: the C and C++ runtimes and
# the thread library go into every executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The tests run the programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
