// The trivial program that window_bench measures the game against: a 960 x 540 SDL2 window with
// the game's kind of OpenGL ES 2 context that only clears and swaps, as fast as it can (swap
// interval 0). Prints its frames a second, the CPU time of the process a frame and its peak
// resident size:
//   clear_swap [FRAMES]   ->   "frames 2000 fps 812.3 cpu_ms_per_frame 1.234 peak_rss_mb 71.2"
// With LAYERS, each frame also covers the window LAYERS times with a textured quad blended the
// way the game blends its pictures: what filling the window costs a renderer, beside what
// clearing it costs (`clear_swap 2000 4` fills it four times, about what a frame of a run does).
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

GLuint shader(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

// A textured quad over the whole window (a 256 x 256 picture, half of it translucent), blended.
void fill_setup() {
  const char* vs =
      "attribute vec2 a_pos; varying vec2 v_uv;\n"
      "void main() { v_uv = a_pos * 0.5 + 0.5; gl_Position = vec4(a_pos, 0.0, 1.0); }\n";
  const char* fs =
      "precision mediump float; uniform sampler2D u_tex; varying vec2 v_uv;\n"
      "void main() { gl_FragColor = texture2D(u_tex, v_uv); }\n";
  GLuint prog = glCreateProgram();
  glAttachShader(prog, shader(GL_VERTEX_SHADER, vs));
  glAttachShader(prog, shader(GL_FRAGMENT_SHADER, fs));
  glBindAttribLocation(prog, 0, "a_pos");
  glLinkProgram(prog);
  glUseProgram(prog);
  static unsigned char px[256 * 256 * 4];
  for (int i = 0; i < 256 * 256; ++i) {
    px[4 * i] = static_cast<unsigned char>(i);
    px[4 * i + 1] = static_cast<unsigned char>(i >> 8);
    px[4 * i + 2] = 128;
    px[4 * i + 3] = (i >> 8) < 128 ? 255 : 96;
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  static const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  GLuint vbo = 0;
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
  const int layers = argc > 2 ? std::atoi(argv[2]) : 0;
  if (layers > 0) fill_setup();
  // A few frames first, so that the window is mapped and the driver has settled.
  auto frame = [&](int k) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glViewport(0, 0, 960, 540);
    glClearColor(0.1f, 0.2f, (k % 256) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int l = 0; l < layers; ++l) glDrawArrays(GL_TRIANGLES, 0, 6);
    SDL_GL_SwapWindow(win);
  };
  for (int k = 0; k < 30; ++k) frame(k);
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = process_cpu_ms();
  for (int k = 0; k < frames; ++k) frame(k);
  glFinish();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("frames %d fps %.1f cpu_ms_per_frame %.3f peak_rss_mb %.1f layers %d\n", frames,
              frames / s, (process_cpu_ms() - c0) / frames, peak_rss_mb(), layers);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
