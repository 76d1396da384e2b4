# Web build settings (Emscripten). The C libraries come from
# tools/web/build-deps.sh, which scripts/web.sh runs into PT_WEB_DEPS first.
set(PT_WEB_DEPS "${CMAKE_BINARY_DIR}/web-deps" CACHE PATH "Libraries built by tools/web/build-deps.sh")
set(PT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PT_BUILD_BENCH OFF CACHE BOOL "" FORCE)
if(NOT EXISTS "${PT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${PT_WEB_DEPS}: run tools/web/build-deps.sh ${PT_WEB_DEPS}")
endif()
# -sUSE_SDL=0: Emscripten's bundled SDL1 headers must not shadow ours.
add_compile_options(-sUSE_SDL=0)
add_library(tinyxml_sys INTERFACE)
target_include_directories(tinyxml_sys INTERFACE "${PT_WEB_DEPS}/include")
# By full path: -lSDL2_mixer and friends would be taken as Emscripten's ports,
# which download at link time.
target_link_libraries(tinyxml_sys INTERFACE "${PT_WEB_DEPS}/lib/libtinyxml.a")
target_compile_definitions(tinyxml_sys INTERFACE TIXML_USE_STL)
add_library(web_sdl INTERFACE)
target_include_directories(web_sdl INTERFACE "${PT_WEB_DEPS}/include/SDL2")
target_link_libraries(web_sdl INTERFACE
  "${PT_WEB_DEPS}/lib/libSDL2_mixer.a" "${PT_WEB_DEPS}/lib/libSDL2_image.a" "${PT_WEB_DEPS}/lib/libSDL2.a")
# CLI11 reads the command line (header-only, from Debian's libcli11-dev): its
# headers alone are copied in, as the whole of /usr/include would shadow
# Emscripten's own system headers.
find_path(PT_CLI11_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${PT_CLI11_DIR}/CLI" DESTINATION "${CMAKE_BINARY_DIR}/cli11")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${CMAKE_BINARY_DIR}/cli11")
