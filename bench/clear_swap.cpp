// The trivial program that window_bench measures the game against: a 960 x 540 SDL2 window with
// the game's kind of OpenGL ES 2 context that only clears and swaps, as fast as it can (swap
// interval 0). Prints its frames a second, the CPU time of the process a frame and its peak
// resident size:
//   clear_swap [FRAMES]   ->   "frames 2000 fps 812.3 cpu_ms_per_frame 1.234 peak_rss_mb 71.2"
#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// CPU time of the whole process (every thread of the software renderer too), in ms.
double process_cpu_ms() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double peak_rss_mb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "clear_swap: %s\n", SDL_GetError());
    return 77;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* win = SDL_CreateWindow("clear_swap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     960, 540, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!ctx) {
    std::fprintf(stderr, "clear_swap: %s\n", SDL_GetError());
    return 77;
  }
  SDL_GL_SetSwapInterval(0);
  // A few frames first, so that the window is mapped and the driver has settled.
  auto frame = [&](int k) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glViewport(0, 0, 960, 540);
    glClearColor(0.1f, 0.2f, (k % 256) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(win);
  };
  for (int k = 0; k < 30; ++k) frame(k);
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = process_cpu_ms();
  for (int k = 0; k < frames; ++k) frame(k);
  glFinish();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("frames %d fps %.1f cpu_ms_per_frame %.3f peak_rss_mb %.1f\n", frames, frames / s,
              (process_cpu_ms() - c0) / frames, peak_rss_mb());
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
