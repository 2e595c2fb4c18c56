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
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has coroutines only under std::experimental (engine/core/compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
