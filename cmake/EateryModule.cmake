include(GNUInstallDirs)

set(EATERY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(EATERY_WARNINGS_AS_ERRORS)
  list(APPEND EATERY_WARNINGS -Werror)
endif()

# eatery_module(NAME <target> [DEPS <targets...>] [NATIVE_SOURCES <files...>] [NATIVE_DEPS <targets...>]
#               [WEB_SOURCES <files...>] [WEB_DEPS <targets...>])
# Builds every .cpp (and .c, which only the browser's build has) in the calling folder (not
# subfolders) into one static library, and every
# .cpp under tests/<same relative folder>/ into one test executable named test_<target>.
# The browser's build (emscripten) leaves out NATIVE_SOURCES and NATIVE_DEPS and takes
# WEB_SOURCES and WEB_DEPS in their place; every other build leaves those out. Of the web sources,
# WEB_ONE_THREAD_SOURCES are only the browser build's without threads, WEB_THREADS_SOURCES only its
# build with them (EATERY_WEB_THREADS).
function(eatery_module)
  cmake_parse_arguments(ARG "" "NAME"
    "DEPS;NATIVE_SOURCES;NATIVE_DEPS;WEB_SOURCES;WEB_DEPS;WEB_ONE_THREAD_SOURCES;WEB_THREADS_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(left_out ${ARG_WEB_SOURCES} ${ARG_WEB_ONE_THREAD_SOURCES} ${ARG_WEB_THREADS_SOURCES})
  if(EMSCRIPTEN AND EATERY_WEB_THREADS)
    set(left_out ${ARG_NATIVE_SOURCES} ${ARG_WEB_ONE_THREAD_SOURCES})
    list(APPEND ARG_DEPS ${ARG_WEB_DEPS})
  elseif(EMSCRIPTEN)
    set(left_out ${ARG_NATIVE_SOURCES} ${ARG_WEB_THREADS_SOURCES})
    list(APPEND ARG_DEPS ${ARG_WEB_DEPS})
  else()
    list(APPEND ARG_DEPS ${ARG_NATIVE_DEPS})
  endif()
  foreach(file ${left_out})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
  if(sources)
    target_compile_options(${ARG_NAME} PRIVATE ${EATERY_WARNINGS})
  endif()
  if(EATERY_BUILD_TESTS)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${rel}/*.cpp)
    if(tests)
      add_executable(test_${ARG_NAME} ${tests})
      target_link_libraries(test_${ARG_NAME} PRIVATE ${ARG_NAME} eatery_test_support GTest::gtest_main GTest::gmock)
      target_compile_options(test_${ARG_NAME} PRIVATE ${EATERY_WARNINGS})
      target_compile_definitions(test_${ARG_NAME} PRIVATE
        EATERY_SOURCE_DIR="${PROJECT_SOURCE_DIR}" EATERY_BINARY_DIR="${PROJECT_BINARY_DIR}")
      gtest_discover_tests(test_${ARG_NAME} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endfunction()
