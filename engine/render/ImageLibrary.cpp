// SDL_image, opened by the first call into it (engine/core/LazyLibrary.h).
#include <SDL2/SDL_image.h>

#include "engine/core/LazyLibrary.h"

// Building against another major version's headers stops here, rather than pairing its
// declarations with the version 2 binary.
static_assert(SDL_IMAGE_MAJOR_VERSION == 2, "the library's file name below is SDL_image 2's");

namespace {
engine::LazyLibrary imageLibrary("libSDL2_image-2.0.so.0");
}  // namespace

// params and args are parenthesised so that their commas stay within one macro argument. args must
// repeat the parameter names in order, as (src, freesrc) does for IMG_Load_RW.
#define IMAGE_FUNCTION(ret, name, params, args) LAZY_LIBRARY_FUNCTION(imageLibrary, ret, name, params, args)

IMAGE_FUNCTION(SDL_Surface*, IMG_Load, (const char* file), (file))
IMAGE_FUNCTION(SDL_Surface*, IMG_Load_RW, (SDL_RWops * src, int freesrc), (src, freesrc))
IMAGE_FUNCTION(SDL_Surface*, IMG_LoadSVG_RW, (SDL_RWops * src), (src))
IMAGE_FUNCTION(SDL_Surface*, IMG_LoadSizedSVG_RW, (SDL_RWops * src, int width, int height), (src, width, height))
IMAGE_FUNCTION(int, IMG_SavePNG, (SDL_Surface * surface, const char* file), (surface, file))
IMAGE_FUNCTION(int, IMG_SavePNG_RW, (SDL_Surface * surface, SDL_RWops* dst, int freedst), (surface, dst, freedst))
