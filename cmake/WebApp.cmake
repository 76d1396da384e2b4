# The game for the browser: the desktop program's sources and the SDL backend,
# drawing through WebGL 1, with the package preloaded into the page's file
# system and the data directory in IndexedDB.
file(GLOB SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
add_library(pt_sdl STATIC ${SDL_SOURCES})
target_link_libraries(pt_sdl PUBLIC pt_platform web_sdl)
file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp src/app/web/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "src/app/main\\.cpp$")
add_executable(plumtwist ${APP_SOURCES})
set_target_properties(plumtwist PROPERTIES SUFFIX ".js")
target_link_libraries(plumtwist PRIVATE pt_game pt_sdl CLI11::CLI11)
# CLI11 reports a bad command line (here, the page's query) by throwing; the
# one file that parses catches it, and only that file pays for exceptions.
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/app/CommandLine.cpp" PROPERTIES COMPILE_OPTIONS -fexceptions)
target_link_options(plumtwist PRIVATE -fexceptions)
target_compile_definitions(plumtwist PRIVATE PT_DEFAULT_ASSETS="/assets")
target_link_options(plumtwist PRIVATE
  -sUSE_SDL=0 -sFULL_ES2=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio calls these JavaScript helpers; read from a file since a "$"
  # does not survive the build tool's quoting.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','UTF8ToString']"
  -sMODULARIZE=0
  "--preload-file=${PT_ASSETS_DIR}@/assets")
# The page around the game, its manifest and icons.
foreach(page index.html page.js manifest.webmanifest icons/icon-192.png icons/icon-512.png
    icons/icon-maskable-512.png)
  configure_file("${CMAKE_SOURCE_DIR}/src/app/web/${page}" "${CMAKE_BINARY_DIR}/${page}" COPYONLY)
endforeach()
# The service worker, stamped with the hash of everything above once the
# game is linked; cheap, so it runs on every build.
add_custom_target(web_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/src/app/web/sw.js
    -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS plumtwist
  COMMENT "service worker: the cache name from the build's files")
