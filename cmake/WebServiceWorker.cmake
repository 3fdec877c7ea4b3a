# Writes eatery-sizes.json and the page's service worker from its template: the files to keep (every file in WEB_DIR
# but the worker itself) and a cache name made from their digest, so a new build replaces the
# kept copy and an unchanged one keeps it. Run as cmake -DWEB_DIR=... -DTEMPLATE=... -P.
# The sizes the page's progress bar counts to (a server's compressed lengths would not do).
file(SIZE "${WEB_DIR}/eatery.wasm" wasm_size)
file(SIZE "${WEB_DIR}/eatery.data" data_size)
file(WRITE "${WEB_DIR}/eatery-sizes.json" "{ \"eatery.wasm\": ${wasm_size}, \"eatery.data\": ${data_size} }\n")
if(SIZES_ONLY)  # the build with threads: its sizes only
  return()
endif()
# The build with threads' files too (threads/), when it was built first.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${WEB_DIR}" "${WEB_DIR}/*")
list(REMOVE_ITEM files service-worker.js)
list(FILTER files EXCLUDE REGEX "^\\.")
list(SORT files)
set(digests "")
set(listed "")
foreach(file ${files})
  file(SHA256 "${WEB_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
  string(APPEND listed "  './${file}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 EATERY_CACHE_VERSION)
set(EATERY_CACHED_FILES "${listed}")
configure_file("${TEMPLATE}" "${WEB_DIR}/service-worker.js" @ONLY)
