# Cross build for Windows from Debian: the posix-thread flavour of mingw-w64 (std::thread and
# std::mutex need it), and libraries found only in the dependency cache that
# scripts/windows/dependances.sh fills, never in the build machine's own /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT VELORIN_DEPENDANCES)
  set(VELORIN_DEPENDANCES "${CMAKE_CURRENT_LIST_DIR}/../build-windows/dependances/prefixe")
endif()
get_filename_component(VELORIN_DEPENDANCES "${VELORIN_DEPENDANCES}" ABSOLUTE)
set(VELORIN_DEPENDANCES "${VELORIN_DEPENDANCES}" CACHE PATH "Static Windows libraries built from Debian sources")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${VELORIN_DEPENDANCES}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${VELORIN_DEPENDANCES}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
