# Every outside library comes from Debian's packages (scripts/install-deps.sh).
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport DBus)
if(SONDREL_TESTS)
  find_package(Qt6 REQUIRED COMPONENTS Test)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(PORTAUDIO REQUIRED IMPORTED_TARGET portaudio-2.0)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswresample libavutil)
# Window-manager hints Qt gives no way to set, on X11 displays.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
add_library(mp3lame::mp3lame UNKNOWN IMPORTED)
set_target_properties(mp3lame::mp3lame PROPERTIES IMPORTED_LOCATION ${MP3LAME_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${MP3LAME_INCLUDE_DIR})
