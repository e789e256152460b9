// SDL_ttf, opened by the first call into it (engine/core/LazyLibrary.h).
#include <SDL2/SDL_ttf.h>

#include "engine/core/LazyLibrary.h"

// The file name fixes the major version, while the signatures come from the header; with another
// major the two could disagree without any build error.
static_assert(SDL_TTF_MAJOR_VERSION == 2, "the library's file name below is SDL_ttf 2's");

namespace {
engine::LazyLibrary fontLibrary("libSDL2_ttf-2.0.so.0");
}  // namespace

// `params` is the full parameter list and `args` the same names for passing on, so both must keep
// the same order and number. The wrapper binds every entry to fontLibrary.
#define FONT_FUNCTION(ret, name, params, args) LAZY_LIBRARY_FUNCTION(fontLibrary, ret, name, params, args)

// Return types and parameters repeat the declarations in SDL_ttf.h, and callers use the usual TTF_
// names.
FONT_FUNCTION(int, TTF_Init, (void), ())
FONT_FUNCTION(void, TTF_Quit, (void), ())
FONT_FUNCTION(TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize))
FONT_FUNCTION(void, TTF_CloseFont, (TTF_Font * font), (font))
FONT_FUNCTION(int, TTF_FontAscent, (const TTF_Font* font), (font))
FONT_FUNCTION(int, TTF_FontLineSkip, (const TTF_Font* font), (font))
FONT_FUNCTION(const char*, TTF_FontFaceStyleName, (const TTF_Font* font), (font))
FONT_FUNCTION(int, TTF_GetFontStyle, (const TTF_Font* font), (font))
FONT_FUNCTION(void, TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))
FONT_FUNCTION(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h))
FONT_FUNCTION(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg),
              (font, text, fg))
FONT_FUNCTION(SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
              (TTF_Font * font, const char* text, SDL_Color fg, Uint32 wrapLength), (font, text, fg, wrapLength))

// A library never opened was never initialised: no need to load it to say so.
LAZY_LIBRARY_QUERY(fontLibrary, int, TTF_WasInit, (void), (), 0)
