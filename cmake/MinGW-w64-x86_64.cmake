# Cross-builds 64-bit Windows binaries on Debian with MinGW-w64
# (g++-mingw-w64-x86-64-posix: the posix thread model gives std::thread and std::mutex).
#
# FERROWICK_WINDOWS_DEPS_PREFIX may name a prefix holding Windows builds of third-party
# libraries (scripts/windows-deps.sh makes one); it is searched like the MinGW sysroot.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

# try_compile projects see only their own cache, so pass the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FERROWICK_WINDOWS_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
if(FERROWICK_WINDOWS_DEPS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${FERROWICK_WINDOWS_DEPS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Take the static zlib even though the import library sits beside it.
set(ZLIB_USE_STATIC_LIBS ON)

# A plug-in DLL must not depend on MinGW's runtime DLLs (libgcc_s, libstdc++, libwinpthread,
# zlib1), which no host ships: link every executable and module fully static. Set here, the
# flags reach every final link, whatever targets the project declares.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
