# 32-bit Windows, the release build: the shell's notification-icon record
# keeps the first, 32-bit layout that Win32TrayIcon fills.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_prefix i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
