# The libraries of the web build (emscripten): SDL2 and its family, built static from Debian's
# source packages by scripts/web/deps.sh into a prefix given as CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH (the web preset). Their installed configs name only the -static targets;
# the desktop's target names stand for them, so the rooms link the same names on both builds.
find_package(ZLIB REQUIRED)

function(tessaro_web_alias name static)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${static} ${ARGN})
  endif()
endfunction()
tessaro_web_alias(SDL2::SDL2 SDL2::SDL2-static)
tessaro_web_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image-static SDL2::SDL2-static ZLIB::ZLIB)
tessaro_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static ZLIB::ZLIB)
tessaro_web_alias(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# The code throws and catches in a few readers; emscripten turns exceptions off by default.
# WebAssembly's own exceptions: no JavaScript trampoline around every call that may unwind
# (smaller code, and cheaper calls in every frame).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# -O2 rather than the Release default -O3: 3 % smaller, the same work per frame; -Os and -Oz are
# 7 to 9 % smaller but cost 40 % and more of the work per frame while a board flies in
# (README, Figures).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# libc++ 13 has coroutines only under std::experimental (engine/core/compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
