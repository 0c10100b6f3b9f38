# The browser build (scripts/build-web, with emcmake): the same sources as the desktop game, with the
# web front end in place of libcurl, fontconfig and the blocking frame loop. The libraries come from
# scripts/build-web-deps (QM_WEB_PREFIX); the fonts from scripts/make-web-fonts (QM_WEB_FONTS).

set(QM_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web")
set(QM_WEB_FONTS "${PROJECT_SOURCE_DIR}/build/web-deps/fonts" CACHE PATH "Subset fonts shipped with the page")

# The JSON reader is header-only; build-web-deps copies Debian's headers into the prefix.
add_library(qm_web_json INTERFACE)
target_include_directories(qm_web_json SYSTEM INTERFACE "${QM_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json ALIAS qm_web_json)

add_library(qm_web_sdl INTERFACE)
target_include_directories(qm_web_sdl SYSTEM INTERFACE "${QM_WEB_PREFIX}/include/SDL2" "${QM_WEB_PREFIX}/include")
target_link_libraries(qm_web_sdl INTERFACE
  "${QM_WEB_PREFIX}/lib/libSDL2_ttf.a" "${QM_WEB_PREFIX}/lib/libfreetype.a"
  "${QM_WEB_PREFIX}/lib/libSDL2_mixer.a" "${QM_WEB_PREFIX}/lib/libSDL2_image.a" "${QM_WEB_PREFIX}/lib/libSDL2.a")

# Warnings clang has and GCC's -Wall does not, or that only the compatibility shims raise: the
# desktop build with GCC keeps the code to its standard.
target_compile_options(qm_options INTERFACE -Wno-overloaded-virtual -Wno-potentially-evaluated-expression
                                            -Wno-deprecated-experimental-coroutine
                                            # libc++ 13's std::vector cannot be constant-initialised;
                                            # its default constructor only zeroes, as static storage is.
                                            -Dconstinit=
                                            "SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/StdCompat.h")
# EM_ASM blocks name their arguments $0, $1.
set_source_files_properties("${PROJECT_SOURCE_DIR}/src/platform/web/WebFileSystem.cpp"
                            "${PROJECT_SOURCE_DIR}/src/platform/web/WebFileTransfer.cpp"
                            "${PROJECT_SOURCE_DIR}/apps/qm-web/main.cpp"
                            PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)

# The game throws and catches (bad content, bad saves): JavaScript-based exception support.
target_compile_options(qm_options INTERFACE -fexceptions)
target_link_options(qm_options INTERFACE -fexceptions)

# Every .cpp of the folders named, less the files that only the desktop can build.
function(qm_web_sources out)
  set(srcs "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  # libcurl, cpp-httplib, SQLite and fontconfig have no browser build; the web front end stands in
  # for the HTTP client and the font locator, and the development backend is a desktop tool.
  list(FILTER srcs EXCLUDE REGEX "/(headless/CurlHttpClient|app/ServeBackend|app/StatsDatabase|headless/HeadlessServices|sdl/FontLocator|sdl/NetworkClient|sdl/WindowFileTransfer|sdl/DesktopFileTransfer|headless/BackgroundWriter)\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "/src/sim/")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

qm_web_sources(game_srcs engine pathfinding data state app battle enemies towers progression services ui scenes
               platform/headless platform/sdl platform/web)
add_library(qm_web_game STATIC ${game_srcs})
target_include_directories(qm_web_game PUBLIC "${PROJECT_SOURCE_DIR}/src")
target_link_libraries(qm_web_game PUBLIC qm_options qm_web_json qm_web_sdl)
set_source_files_properties("${PROJECT_SOURCE_DIR}/src/platform/headless/FileResources.cpp" PROPERTIES
                            COMPILE_DEFINITIONS QM_SOURCE_DIR="/assets")

# The page: index.html (from the shell), index.js, index.wasm and index.data (assets and fonts).
add_executable(qm_web "${PROJECT_SOURCE_DIR}/apps/qm-web/main.cpp")
target_link_libraries(qm_web PRIVATE qm_web_game)
set_target_properties(qm_web PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(shell "${PROJECT_SOURCE_DIR}/src/platform/web/shell.html")
set(page_js "${PROJECT_SOURCE_DIR}/src/platform/web/page.js")
target_link_options(qm_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0 -sFETCH=1 -lidbfs.js -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ENV,ccall,UTF8ToString]
  # SDL's audio calls these (it resumes the browser's sound on the first tap, click or key); a file,
  # since their names begin with a dollar sign.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/src/platform/web/library-functions.json"
  "SHELL:--shell-file ${shell}" "SHELL:--pre-js ${page_js}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${QM_WEB_FONTS}@/fonts"
  "SHELL:--exclude-file *.md")
set_property(TARGET qm_web APPEND PROPERTY LINK_DEPENDS "${shell};${page_js}")
