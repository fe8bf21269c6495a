// The SDL2 functions the window calls, looked up in the library when the first window opens: a run
// without a window loads neither SDL2 nor the many libraries it pulls in, which take longer to load than
// a headless run takes to start.
#pragma once

#include <SDL.h>

#include <string>

namespace machine {

#define ORBA_SDL_FUNCTIONS(X)   \
  X(CloseAudioDevice)           \
  X(CreateColorCursor)          \
  X(CreateRGBSurfaceWithFormat) \
  X(CreateRenderer)             \
  X(CreateTexture)              \
  X(CreateWindow)               \
  X(DestroyRenderer)            \
  X(DestroyTexture)             \
  X(DestroyWindow)              \
  X(FreeCursor)                 \
  X(FreeSurface)                \
  X(GetCurrentVideoDriver)      \
  X(GetDisplayUsableBounds)     \
  X(GetError)                   \
  X(GetModState)                \
  X(GetQueuedAudioSize)         \
  X(Init)                       \
  X(InitSubSystem)              \
  X(Log)                        \
  X(OpenAudioDevice)            \
  X(PauseAudioDevice)           \
  X(PollEvent)                  \
  X(PushEvent)                  \
  X(QueueAudio)                 \
  X(Quit)                       \
  X(RenderClear)                \
  X(RenderCopy)                 \
  X(RenderGetScale)             \
  X(RenderPresent)              \
  X(RenderSetIntegerScale)      \
  X(RenderSetLogicalSize)       \
  X(SetCursor)                  \
  X(SetHint)                    \
  X(SetRenderDrawColor)         \
  X(ShowCursor)                 \
  X(StartTextInput)             \
  X(UpdateTexture)              \
  X(WaitEventTimeout)

// Each member is the SDL function of its name without "SDL_".
struct SdlLibrary {
#define ORBA_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  ORBA_SDL_FUNCTIONS(ORBA_SDL_MEMBER)
#undef ORBA_SDL_MEMBER
};

// The library, loaded once and kept for the run; nullptr with `error` set when it cannot be loaded.
const SdlLibrary* LoadSdlLibrary(std::string& error);

}  // namespace machine
