# The browser's programs, from the same objects as the desktop's:
#   eatery       the page: build/web/ (EATERY_WEB_DIR) holds every file a static web server
#                hosts: index.html, its script, eatery.js/.wasm/.data (the assets and the two
#                fonts, preloaded), the manifest, its icons and the service worker.
#   eatery-node  the same game run by Node on the host's files (headless replays, to compare
#                with the desktop's).
#   svg-raster-check  a check of the page's stepped rasteriser, run by its tests under Node.
#   With EATERY_WEB_THREADS, the page's game alone, built with threads, into build/web/threads:
#   the page chooses it when it is cross-origin isolated (web/eatery-page.js).
if(EATERY_WEB_THREADS)
  set(web_dir_default "${PROJECT_SOURCE_DIR}/build/web/threads")
else()
  set(web_dir_default "${PROJECT_SOURCE_DIR}/build/web")
endif()
set(EATERY_WEB_DIR "${web_dir_default}" CACHE PATH "Where the page's files are put")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(NODE_PROGRAM node REQUIRED)

set(dejavu /usr/share/fonts/truetype/dejavu)
find_program(PYFTSUBSET pyftsubset REQUIRED)
# The page carries the two fonts cut down to the letters the game can show: Latin with its marks
# (the names players choose are Latin), punctuation, symbols, arrows and boxes, and the phonetic
# letters the light hinting reads when it lays out superscripts. Every letter left is drawn to the
# same pixels as from the whole font; the cut halves the fonts' share of the download.
set(web_fonts "${PROJECT_BINARY_DIR}/web-fonts")
set(web_font_files)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${dejavu}/${font})
    message(FATAL_ERROR "${dejavu}/${font} is missing (Debian's fonts-dejavu-core)")
  endif()
  add_custom_command(OUTPUT "${web_fonts}/${font}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${web_fonts}"
    COMMAND ${PYFTSUBSET} "${dejavu}/${font}" "--output-file=${web_fonts}/${font}"
      "--unicodes=U+0000-036F,U+1D00-1DBF,U+2000-23FF,U+2500-27BF,U+FFFD" "--layout-features=*" --glyph-names
      --legacy-kern "--name-IDs=*" "--name-languages=*" --notdef-outline --drop-tables= --hinting
    DEPENDS "${dejavu}/${font}" VERBATIM)
  list(APPEND web_font_files "${web_fonts}/${font}")
endforeach()
add_custom_target(web_fonts DEPENDS ${web_font_files})

# Both: SDL's audio asks for two library functions by name ('$' names, kept in a file so no
# shell or build tool reads them); memory grows as pictures are made; the score service is spoken
# to through the fetch library (platform/services/fetch_http_client.cpp), without its IndexedDB
# cache (a database opened at every start for nothing).
set(common_link_options
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0)

set_target_properties(eatery PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${EATERY_WEB_DIR}")
# With threads, the game's code runs in the workers too.
if(EATERY_WEB_THREADS)
  set(page_environment web,worker)
else()
  set(page_environment web)
endif()
target_link_options(eatery PRIVATE ${common_link_options}
  -sENVIRONMENT=${page_environment} -lidbfs.js -sMAX_WEBGL_VERSION=2
  # The page's calls into the game (platform/app/web_*.cpp); named, so they are linked in.
  -sEXPORTED_FUNCTIONS=_main,_eatery_run_frame,_eatery_press_back,_eatery_describe
  --pre-js "${PROJECT_SOURCE_DIR}/web/eatery-module.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${web_fonts}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "--preload-file=${web_fonts}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
set_property(TARGET eatery APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/eatery-module.js" ${web_font_files})
add_dependencies(eatery web_fonts)
if(EATERY_WEB_THREADS)
  # The rest (the page, its icons and worker, the Node programs) is the other build's.
  add_custom_command(TARGET eatery POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${EATERY_WEB_DIR} -DSIZES_ONLY=ON -P "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
    VERBATIM)
  return()
endif()

add_executable(eatery-node main.cpp)
target_link_libraries(eatery-node PRIVATE eatery_game_components)
target_compile_options(eatery-node PRIVATE ${EATERY_WARNINGS})
target_link_options(eatery-node PRIVATE ${common_link_options} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The stepped rasteriser checked against SDL2_image's whole pictures, under Node
# (tests/web/raster.test.js).
add_executable(svg-raster-check "${PROJECT_SOURCE_DIR}/tests/web/svg_raster_check.cpp")
target_link_libraries(svg-raster-check PRIVATE platform_render)
target_compile_options(svg-raster-check PRIVATE ${EATERY_WARNINGS})
target_link_options(svg-raster-check PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The page's own files, the icons rasterised from the game's art, and the service worker, whose
# list of files and cache name (a digest of them all) are written once they are built.
set(page_files index.html eatery-page.js eatery-page.css manifest.webmanifest)
set(page_outputs)
foreach(file ${page_files})
  add_custom_command(OUTPUT "${EATERY_WEB_DIR}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${file}" "${EATERY_WEB_DIR}/${file}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${file}" VERBATIM)
  list(APPEND page_outputs "${EATERY_WEB_DIR}/${file}")
endforeach()
set(logo "${PROJECT_SOURCE_DIR}/assets/art/home/logo.svg")
set(icon_art "${PROJECT_BINARY_DIR}/web-icon.svg")
add_custom_command(OUTPUT "${icon_art}"
  COMMAND ${CMAKE_COMMAND} -DLOGO=${logo} -DOUT=${icon_art} -P "${PROJECT_SOURCE_DIR}/cmake/WebIcon.cmake"
  DEPENDS "${logo}" "${PROJECT_SOURCE_DIR}/cmake/WebIcon.cmake" VERBATIM)
foreach(size 192 512)
  add_custom_command(OUTPUT "${EATERY_WEB_DIR}/icon-${size}.png"
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o "${EATERY_WEB_DIR}/icon-${size}.png" "${icon_art}"
    COMMAND ${NODE_PROGRAM} "${PROJECT_SOURCE_DIR}/scripts/repack-png.js" "${EATERY_WEB_DIR}/icon-${size}.png"
    DEPENDS "${icon_art}" "${PROJECT_SOURCE_DIR}/scripts/repack-png.js" VERBATIM)
  list(APPEND page_outputs "${EATERY_WEB_DIR}/icon-${size}.png")
endforeach()
add_custom_command(OUTPUT "${EATERY_WEB_DIR}/service-worker.js"
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${EATERY_WEB_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js.in
    -P "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  DEPENDS eatery ${page_outputs} "${PROJECT_SOURCE_DIR}/web/service-worker.js.in"
    "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake" VERBATIM)
add_custom_target(web_page ALL DEPENDS "${EATERY_WEB_DIR}/service-worker.js")
