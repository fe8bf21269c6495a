// Moves the display's pointer as a hand would, for measuring what a window pays for it: to a point on a
// circle around (X, Y) RATE times a second for SECONDS seconds, through the window system (XWarpPointer
// under X11), so the window under the pointer gets ordinary motion events.
// Usage: orba_pointer_mover X Y RADIUS RATE SECONDS
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: orba_pointer_mover X Y RADIUS RATE SECONDS\n");
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), radius = std::atoi(argv[3]);
  const int rate = std::atoi(argv[4]), seconds = std::atoi(argv[5]);
  if (rate <= 0 || seconds <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "orba_pointer_mover: %s\n", rate <= 0 || seconds <= 0 ? "bad rate" : SDL_GetError());
    return 1;
  }
  const Uint64 start = SDL_GetPerformanceCounter(), frequency = SDL_GetPerformanceFrequency();
  for (int step = 0; step < rate * seconds; ++step) {
    const double angle = step * 0.05;
    SDL_WarpMouseGlobal(x + static_cast<int>(radius * std::cos(angle)),
                        y + static_cast<int>(radius * std::sin(angle)));
    SDL_PumpEvents();
    // Each move at its own time, so a slow step does not shift the ones after it.
    const Uint64 due = start + frequency * static_cast<Uint64>(step + 1) / static_cast<Uint64>(rate);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
  }
  SDL_Quit();
  return 0;
}
