/*
 * Loads SDL2 with dlopen on the first successful call and fills a static table of function
 * pointers, which later calls return without touching the library again. One macro list drives
 * both the table's members and the lookups here, so a function added to that list is declared and
 * resolved together.
 */
#include "machine/host/sdl_library.h"

#include <dlfcn.h>

namespace machine {

namespace {

constexpr char kLibraryName[] = "libSDL2-2.0.so.0";

// Looks every function up; false with `error` naming the first one missing.
bool Resolve(void* handle, SdlLibrary& library, std::string& error) {
#define ORBA_SDL_RESOLVE(name)                                                          \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "SDL_" #name)); \
  if (!library.name) {                                                                  \
    error = std::string("SDL2 has no SDL_") + #name;                                    \
    return false;                                                                       \
  }
  ORBA_SDL_FUNCTIONS(ORBA_SDL_RESOLVE)
#undef ORBA_SDL_RESOLVE
  return true;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary(std::string& error) {
  static SdlLibrary library;
  static bool loaded = false;
  if (loaded) return &library;
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("cannot load ") + kLibraryName + (why ? std::string(": ") + why : std::string());
    return nullptr;
  }
  // A library that lacks even one listed function is closed again and `loaded` stays false, so the
  // next call starts over.
  if (!Resolve(handle, library, error)) {
    dlclose(handle);
    return nullptr;
  }
  loaded = true;
  return &library;
}

}  // namespace machine
