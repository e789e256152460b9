// SDL_mixer, opened by the first call into it (engine/core/LazyLibrary.h).
#include <SDL2/SDL_mixer.h>

#include "engine/core/LazyLibrary.h"

// The signatures below are forwarded by hand to a library chosen by file name at run time, so no
// linker checks that headers and library agree. Building against another major version's headers
// has to stop here.
static_assert(SDL_MIXER_MAJOR_VERSION == 2, "the library's file name below is SDL_mixer 2's");

namespace {
// One object shared by all the forwarders below, so they resolve their functions from the same
// opened library.
engine::LazyLibrary mixerLibrary("libSDL2_mixer-2.0.so.0");
}  // namespace

// Binds mixerLibrary so each entry gives only the return type, name, parameters and arguments.
// Both lists keep their own parentheses, which lets their commas pass through the macro as one
// argument; the second repeats the parameter names in order because the preprocessor cannot
// extract them from the first.
#define MIXER_FUNCTION(ret, name, params, args) LAZY_LIBRARY_FUNCTION(mixerLibrary, ret, name, params, args)

// Return and parameter types must match the declarations in SDL_mixer.h. Mix_GetError needs no
// entry, since that header defines it as a macro for SDL_GetError.
MIXER_FUNCTION(int, Mix_Init, (int flags), (flags))
MIXER_FUNCTION(void, Mix_Quit, (void), ())
MIXER_FUNCTION(int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
               (frequency, format, channels, chunksize))
MIXER_FUNCTION(void, Mix_CloseAudio, (void), ())
MIXER_FUNCTION(int, Mix_AllocateChannels, (int numchans), (numchans))
MIXER_FUNCTION(int, Mix_ReserveChannels, (int num), (num))
MIXER_FUNCTION(Mix_Chunk*, Mix_LoadWAV, (const char* file), (file))
MIXER_FUNCTION(Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * mem, Uint32 len), (mem, len))
MIXER_FUNCTION(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
MIXER_FUNCTION(Mix_Music*, Mix_LoadMUS, (const char* file), (file))
MIXER_FUNCTION(void, Mix_FreeMusic, (Mix_Music * music), (music))
MIXER_FUNCTION(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
MIXER_FUNCTION(int, Mix_HaltChannel, (int channel), (channel))
MIXER_FUNCTION(void, Mix_Pause, (int channel), (channel))
MIXER_FUNCTION(void, Mix_Resume, (int channel), (channel))
MIXER_FUNCTION(int, Mix_Playing, (int channel), (channel))
MIXER_FUNCTION(int, Mix_Volume, (int channel, int volume), (channel, volume))
MIXER_FUNCTION(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops))
MIXER_FUNCTION(int, Mix_HaltMusic, (void), ())
MIXER_FUNCTION(void, Mix_PauseMusic, (void), ())
MIXER_FUNCTION(void, Mix_ResumeMusic, (void), ())
MIXER_FUNCTION(int, Mix_PausedMusic, (void), ())
MIXER_FUNCTION(int, Mix_PlayingMusic, (void), ())
MIXER_FUNCTION(int, Mix_VolumeMusic, (int volume), (volume))

// Asked before any audio is opened (a clip decodes only for an open mixer): a library never opened has
// no open device, so the answer needs no loading.
LAZY_LIBRARY_QUERY(mixerLibrary, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                   (frequency, format, channels), 0)
