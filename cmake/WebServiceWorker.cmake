# Writes the service worker of the web build: its cache name is the hash of
# the build's files, so any change to any of them makes a new cache.
#   cmake -DDIR=<build dir> -DTEMPLATE=<sw.js> -P WebServiceWorker.cmake
set(files index.html page.js manifest.webmanifest plumtwist.js plumtwist.wasm plumtwist.data
  icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
set(all "")
set(list "")
foreach(f ${files})
  if(NOT EXISTS "${DIR}/${f}")
    message(FATAL_ERROR "service worker: ${DIR}/${f} is missing")
  endif()
  file(SHA256 "${DIR}/${f}" h)
  string(APPEND all "${f} ${h}\n")
  string(APPEND list "'${f}', ")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 PT_WEB_BUILD)
string(REGEX REPLACE ", $" "" PT_WEB_FILES "${list}")
configure_file("${TEMPLATE}" "${DIR}/sw.js.new" @ONLY)
# Rewritten only when it changes: the browser takes any new byte as a new worker.
file(COPY_FILE "${DIR}/sw.js.new" "${DIR}/sw.js" ONLY_IF_DIFFERENT)
file(REMOVE "${DIR}/sw.js.new")
