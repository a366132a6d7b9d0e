# The browser build (included by the top CMakeLists.txt under emscripten; tools/web runs it).
# Emscripten's own GL, OpenAL, html5, fetch and IndexedDB file system only: nothing to download.
# KELMAR_WEB_ASSETS: the assets folder of a desktop build, packed with the page.
set(KELMAR_WEB_ASSETS "" CACHE PATH "The built assets folder to pack with the page")
if(NOT KELMAR_WEB_ASSETS OR NOT EXISTS "${KELMAR_WEB_ASSETS}/sprites.txt")
  message(FATAL_ERROR "KELMAR_WEB_ASSETS must name a built assets folder (build/assets)")
endif()

file(GLOB RT_WEB_SRC CONFIGURE_DEPENDS src/platform/gl/*.cpp)
list(APPEND RT_WEB_SRC src/platform/web/web_backend.cpp src/platform/web/web_host.cpp)
add_library(rt_web STATIC ${RT_WEB_SRC} src/platform/sdl/sdl_audio.cpp)
target_include_directories(rt_web PUBLIC src /usr/include/stb)
target_link_libraries(rt_core PUBLIC rt_web)

# The page's pack of the assets: the music as Ogg Vorbis (see tools/web_assets.py).
set(KELMAR_WEB_PACK ${CMAKE_BINARY_DIR}/pack)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Run at every build (cheap); the stamp moves only when the pack changed, and the page is then
# linked again.
add_custom_target(web_pack
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web_assets.py ${KELMAR_WEB_ASSETS}
          ${KELMAR_WEB_PACK} ${KELMAR_WEB_PACK}.stamp
  BYPRODUCTS ${KELMAR_WEB_PACK}.stamp
  COMMENT "Packing the assets for the page"
  VERBATIM)

function(kelmar_web_page)
  set(site ${CMAKE_BINARY_DIR}/site)
  add_executable(kelmar_web src/main_web.cpp)
  target_link_libraries(kelmar_web PRIVATE game rt_core)
  target_include_directories(kelmar_web PRIVATE ${CMAKE_SOURCE_DIR})
  add_dependencies(kelmar_web web_pack)
  set_target_properties(kelmar_web PROPERTIES LINK_DEPENDS ${KELMAR_WEB_PACK}.stamp)
  set_target_properties(kelmar_web PROPERTIES OUTPUT_NAME kelmar SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${site})
  # The assets are packed into kelmar.data (loaded before main), the save folder is IDBFS.
  target_link_options(kelmar_web PRIVATE
    -lGL -lopenal -lidbfs.js -sFETCH=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_kelmar_query,_kelmar_scenario,_kelmar_bench,_kelmar_audio_unlocked,_kelmar_audio_loops,_web_storage_mounted
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
    "--preload-file=${KELMAR_WEB_PACK}@/assets"
    "--exclude-file=*.stamp")
  # The page around the game, copied whenever it changes.
  set(page ${CMAKE_SOURCE_DIR}/src/platform/web/page)
  add_custom_command(
    OUTPUT ${site}/index.html ${site}/page.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html ${page}/page.js ${site}/
    DEPENDS ${page}/index.html ${page}/page.js
    VERBATIM)
  add_custom_target(web_page_files ALL DEPENDS ${site}/index.html ${site}/page.js)
endfunction()
