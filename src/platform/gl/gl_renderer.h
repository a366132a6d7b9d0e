// The renderer on OpenGL ES 2 (and so on ES 3 and WebGL 1/2): one shader (texture times vertex
// colour), one streamed vertex buffer, textures, framebuffer targets, and the canvas: the picture
// of a frame. A canvas as large as the window is drawn straight into it (what reached it is kept,
// so that a copy of the last frame can be drawn again on demand); any other is a GUI-sized
// framebuffer shown letterboxed in the window.
#pragma once

#include <functional>
#include <memory>

#include "platform/backend.h"

namespace rt {

struct GlWindowHooks {
  std::function<void(int&, int&)> drawable_size;  // the window's size in pixels
  std::function<void()> swap;                     // shows the finished picture
};

// Needs a current GL ES 2+ context.
std::unique_ptr<Renderer> make_gl_renderer(GlWindowHooks hooks);

// Where a canvas of cw x ch stands in a window of ww x wh: the largest undistorted fit, centred.
struct Letterbox {
  float x = 0, y = 0, w = 0, h = 0, scale = 1;
};
Letterbox letterbox(int cw, int ch, int ww, int wh);

}  // namespace rt
