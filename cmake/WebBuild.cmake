# The browser's build (emscripten): the libraries the native build finds installed are found in
# the cache scripts/build-web-deps.sh makes (EATERY_WEB_DEPS, its prefix/), built there from
# Debian's source packages; nlohmann-json and CLI11 are headers only, taken from the host's
# packages. The targets keep the native build's names, so no module's CMake differs.
# EATERY_WEB_THREADS: the build with threads, for a page that is cross-origin isolated: every
# object and library with -pthread (scripts/build-web-deps.sh --threads), a pool of workers.
option(EATERY_WEB_THREADS "The browser build with threads (-pthread)" OFF)
if(EATERY_WEB_THREADS)
  set(web_deps_default "${PROJECT_SOURCE_DIR}/build/web-deps-threads/prefix")
else()
  set(web_deps_default "${PROJECT_SOURCE_DIR}/build/web-deps/prefix")
endif()
set(EATERY_WEB_DEPS "${web_deps_default}" CACHE PATH
    "Where scripts/build-web-deps.sh installed the libraries built for the browser")
if(NOT EXISTS "${EATERY_WEB_DEPS}/lib/cmake/SDL2")
  message(FATAL_ERROR "The browser's libraries are not built in ${EATERY_WEB_DEPS}: run scripts/build-web-deps.sh "
                      "(or ./run.sh web, which installs what it needs first)")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${EATERY_WEB_DEPS}")
# Before the compiler's own sysroot, whose SDL2 config would ask for the downloaded port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${EATERY_WEB_DEPS}")

# SDL2_image reads PNG with stb_image and writes it with miniz, yet its installed config asks
# for libpng all the same: an empty stand-in answers.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
# The static-only builds export NAME::NAME-static alone.
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# SDL2_image's SVG rasteriser (nanosvg, its two headers as the library was built from them), for
# the browser's raster worker, which draws a picture's shapes over several frames
# (platform/render/svg_raster_steps.h); a C file.
enable_language(C)
if(NOT EXISTS "${EATERY_WEB_DEPS}/include/nanosvg/nanosvgrast.h")
  message(FATAL_ERROR "${EATERY_WEB_DEPS} has no nanosvg headers: run scripts/build-web-deps.sh again")
endif()
add_library(nanosvg::nanosvg INTERFACE IMPORTED)
set_target_properties(nanosvg::nanosvg PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${EATERY_WEB_DEPS}/include")

# Header-only libraries from the host, through a folder of their own (the host's /usr/include
# must never be searched: its C library headers are not the browser's).
set(host_headers "${PROJECT_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir nlohmann CLI)
  find_path(${dir}_HOST_INCLUDE ${dir} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK "${${dir}_HOST_INCLUDE}/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json CLI11::CLI11 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${host_headers}" INTERFACE_COMPILE_DEFINITIONS "")

# Every object: C++ exceptions as the game uses them (the browser's C++ library has JS-based
# exceptions, not wasm ones), the same float maths as the native build (no contraction), and
# clang's note on the experimental coroutine header silenced (our one coroutine header serves it).
add_compile_options(-fexceptions -ffp-contract=off -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The desktop's qsort and float functions, built with the libraries (scripts/web-deps): first on
# every link, so they are taken before emscripten's C library, which comes last; the same picture
# then rasterises to the same bytes as on the desktop.
link_libraries("${EATERY_WEB_DEPS}/lib/libdesktop_libc.a")
if(EATERY_WEB_THREADS)
  # Workers made before main runs, so a thread starts at once (the page's thread cannot wait for
  # one to be made): the raster threads and SDL's own.
  add_compile_options(-pthread)
  add_link_options(-pthread -sPTHREAD_POOL_SIZE=6)
endif()
