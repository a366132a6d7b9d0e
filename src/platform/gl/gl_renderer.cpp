// OpenGL ES 2 renderer. Only the ES 2 subset is used (vertex buffers, no client arrays, no vertex
// array objects, framebuffer objects with texture attachments), so the same code runs on WebGL.
// Every texture, the render targets and the canvas keep their rows top first: framebuffers are
// drawn with a flipped projection, so a target's texture is sampled like any picture.
#include "platform/gl/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace rt {

Letterbox letterbox(int cw, int ch, int ww, int wh) {
  Letterbox b;
  if (cw <= 0 || ch <= 0 || ww <= 0 || wh <= 0) return b;
  b.scale = std::min(static_cast<float>(ww) / cw, static_cast<float>(wh) / ch);
  b.w = std::round(cw * b.scale);
  b.h = std::round(ch * b.scale);
  b.x = std::floor((ww - b.w) / 2);
  b.y = std::floor((wh - b.h) / 2);
  return b;
}

namespace {

constexpr GLenum kMaxEquation = 0x8008;  // GL_MAX (ES 3, EXT_blend_minmax)

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_col;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_col;
void main() {
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_col = a_col;
}
)";

const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_col;
void main() {
  gl_FragColor = texture2D(u_tex, v_uv) * v_col;
}
)";

struct Tex {
  GLuint id = 0;
  int w = 0, h = 0;
  int filter = -1;   // the filter last set on it: 0 nearest, 1 linear
  GLuint fbo = 0;    // render targets only
};

GLuint compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "gl: shader: %s\n", log);
  }
  return s;
}

// What a frame drawn straight into the window did to it, in order, so that the frame's picture
// can be drawn again into a texture when a copy of it is asked for later.
struct Command {
  enum Kind { Projection, Clear, Blend, Filter, Triangles } kind;
  float p[4] = {0, 0, 0, 0};  // projection
  uint32_t rgba = 0;          // clear
  int value = 0;              // blend mode, filter (0/1) or texture
  size_t first = 0, count = 0;  // triangles: the vertices in FrameRecord::verts
};
struct FrameRecord {
  int w = 0, h = 0;
  std::vector<Command> commands;
  std::vector<Vertex> verts;
  void clear() {
    commands.clear();
    verts.clear();
  }
};

class GlRenderer : public Renderer {
 public:
  explicit GlRenderer(GlWindowHooks hooks) : hooks_(std::move(hooks)) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    prog_ = glCreateProgram();
    glAttachShader(prog_, vs);
    glAttachShader(prog_, fs);
    glBindAttribLocation(prog_, 0, "a_pos");
    glBindAttribLocation(prog_, 1, "a_uv");
    glBindAttribLocation(prog_, 2, "a_col");
    glLinkProgram(prog_);
    GLint ok = 0;
    glGetProgramiv(prog_, GL_LINK_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "gl: the shader program did not link\n");
    glDeleteShader(vs);
    glDeleteShader(fs);
    glUseProgram(prog_);
    u_proj_ = glGetUniformLocation(prog_, "u_proj");
    glUniform1i(glGetUniformLocation(prog_, "u_tex"), 0);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    attrib_pointers();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    has_max_ = (ver && std::strstr(ver, "OpenGL ES 3")) || (ext && std::strstr(ext, "GL_EXT_blend_minmax"));
    uint8_t white[4] = {255, 255, 255, 255};
    white_ = texture_create(1, 1, white);
    set_blend(0);
  }

  ~GlRenderer() override {
    for (auto& kv : tex_) {
      if (kv.second.fbo) glDeleteFramebuffers(1, &kv.second.fbo);
      glDeleteTextures(1, &kv.second.id);
    }
    glDeleteBuffers(1, &vbo_);
    glDeleteProgram(prog_);
  }

  int texture_create(int w, int h, const uint8_t* rgba) override {
    Tex t;
    t.w = w;
    t.h = h;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    apply_filter(t, smooth_);
    int id = next_id_++;
    tex_[id] = t;
    return id;
  }

  void texture_update(int tex, int x, int y, int w, int h, const uint8_t* rgba) override {
    auto it = tex_.find(tex);
    if (it == tex_.end() || !rgba) return;
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }

  void texture_free(int tex) override {
    auto it = tex_.find(tex);
    if (it == tex_.end() || tex == white_) return;
    if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.id);
    tex_.erase(it);
    if (target_ == tex) set_target(0);
  }

  int target_create(int w, int h) override {
    if (w <= 0 || h <= 0) return 0;
    int id = texture_create(w, h, nullptr);
    Tex& t = tex_[id];
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
      // A new surface starts transparent.
      glViewport(0, 0, w, h);
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    bind_current_target();
    if (!ok) {
      texture_free(id);
      return 0;
    }
    return id;
  }

  void target_free(int tex) override { texture_free(tex); }

  void set_target(int tex) override {
    target_ = tex_.count(tex) && tex_[tex].fbo ? tex : 0;
    bind_current_target();
  }

  bool wants_draw_log() const override { return false; }

  // A canvas as large as the window's drawable is drawn straight into the window (and kept as a
  // record for copies of it); else into a framebuffer of its own, shown letterboxed.
  void begin_frame(int cw, int ch, uint32_t clear_rgba) override {
    int dw = 0, dh = 0;
    if (hooks_.drawable_size) hooks_.drawable_size(dw, dh);
    cur_ = 1 - last_;
    direct_ = dw == cw && dh == ch && cw > 0 && ch > 0;
    record_[cur_].clear();
    record_[cur_].w = cw;
    record_[cur_].h = ch;
    for (int& c : canvas_) {
      if (c && (direct_ || tex_[c].w != cw || tex_[c].h != ch)) {
        texture_free(c);
        c = 0;
      }
    }
    if (!direct_ && !canvas_[cur_]) canvas_[cur_] = target_create(cw, ch);
    target_ = 0;
    bind_current_target();
    set_projection(0, 0, static_cast<float>(cw), static_cast<float>(ch));
    // The first clear waits: a clear that comes before any drawing replaces it.
    pending_clear_ = true;
    pending_rgba_ = clear_rgba;
  }

  void end_frame() override {
    clear_now();
    if (direct_) {
      last_ = cur_;
      has_last_ = true;
      last_direct_ = true;
      if (hooks_.swap) hooks_.swap();
      target_ = 0;
      return;
    }
    int canvas = canvas_[cur_];
    if (!canvas) return;
    last_ = cur_;
    has_last_ = true;
    last_direct_ = false;
    const Tex& c = tex_[canvas];
    int dw = 0, dh = 0;
    if (hooks_.drawable_size) hooks_.drawable_size(dw, dh);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    Letterbox b = letterbox(c.w, c.h, dw, dh);
    // The bars around the canvas (none when it covers the window).
    if (b.x > 0 || b.y > 0 || b.w < dw || b.h < dh) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // The canvas itself, opaque, scaled smoothly unless the scale is whole.
    glDisable(GL_BLEND);
    fbo_flip_ = false;
    set_projection(0, 0, static_cast<float>(dw), static_cast<float>(dh));
    bool whole = std::fabs(b.scale - std::round(b.scale)) < 1e-4f;
    Vertex v[6] = {{b.x, b.y, 0, 0, 0xFFFFFFFFu},           {b.x + b.w, b.y, 1, 0, 0xFFFFFFFFu},
                   {b.x + b.w, b.y + b.h, 1, 1, 0xFFFFFFFFu}, {b.x, b.y, 0, 0, 0xFFFFFFFFu},
                   {b.x + b.w, b.y + b.h, 1, 1, 0xFFFFFFFFu}, {b.x, b.y + b.h, 0, 1, 0xFFFFFFFFu}};
    draw(canvas, v, 6, !whole);
    glEnable(GL_BLEND);
    if (hooks_.swap) hooks_.swap();
    target_ = 0;
  }

  void set_projection(float x, float y, float w, float h) override {
    if (w == 0 || h == 0) return;
    proj_[0] = x, proj_[1] = y, proj_[2] = w, proj_[3] = h;
    if (Command* c = command(Command::Projection)) {
      c->p[0] = x, c->p[1] = y, c->p[2] = w, c->p[3] = h;
    }
    float sx = 2 / w, sy = fbo_flip_ ? 2 / h : -2 / h;
    glUniform4f(u_proj_, sx, sy, -1 - x * sx, (fbo_flip_ ? -1 : 1) - y * sy);
  }

  void clear(uint32_t rgba) override {
    if (pending_clear_ && target_ == 0) {
      pending_rgba_ = rgba;  // nothing drawn since the frame's own clear: this one replaces it
      return;
    }
    clear_now();
    clear_gl(rgba);
  }

  void set_blend(int mode) override {
    blend_ = mode;
    if (Command* c = command(Command::Blend)) c->value = mode;
    switch (mode) {
      case 1:  // add
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
        break;
      case 2:  // subtract: the target less the source
        glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
      case 3:  // max (add where the context lacks it)
        if (has_max_) {
          glBlendEquation(kMaxEquation);
          glBlendFunc(GL_ONE, GL_ONE);
        } else {
          glBlendEquation(GL_FUNC_ADD);
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
        }
        break;
      default:
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
  }

  void set_filter(bool smooth) override {
    smooth_ = smooth;
    if (Command* c = command(Command::Filter)) c->value = smooth ? 1 : 0;
  }

  void triangles(int tex, const Vertex* v, int count) override {
    if (count <= 0) return;
    clear_now();
    if (Command* c = command(Command::Triangles)) {
      FrameRecord& r = record_[cur_];
      c->value = tex;
      c->first = r.verts.size();
      c->count = static_cast<size_t>(count);
      r.verts.insert(r.verts.end(), v, v + count);
    }
    draw(tex, v, count, smooth_);
  }

  int copy_last_frame(int& w, int& h) override {
    if (!has_last_) return 0;
    if (last_direct_) {
      const FrameRecord& r = record_[last_];
      const int id = target_create(r.w, r.h);
      if (!id) return 0;
      redraw_last_frame(id);
      w = r.w;
      h = r.h;
      return id;
    }
    if (!canvas_[last_]) return 0;
    const Tex src = tex_[canvas_[last_]];
    int id = target_create(src.w, src.h);
    if (!id) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, src.fbo);
    glBindTexture(GL_TEXTURE_2D, tex_[id].id);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, src.w, src.h);
    bind_current_target();
    w = src.w;
    h = src.h;
    return id;
  }

  bool read_last_frame(std::vector<uint8_t>& rgba, int& w, int& h) override {
    if (!has_last_) return false;
    int from = last_direct_ ? 0 : canvas_[last_];
    if (last_direct_) {
      const FrameRecord& r = record_[last_];
      from = target_create(r.w, r.h);
      if (!from) return false;
      redraw_last_frame(from);
    }
    if (!from) return false;
    const Tex& src = tex_[from];
    w = src.w;
    h = src.h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, src.fbo);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    bind_current_target();
    if (last_direct_) texture_free(from);
    return true;
  }

 private:
  // The command being recorded for the frame drawn straight into the window (nullptr when the
  // frame goes to a framebuffer of its own, or while a surface is the target: the record keeps
  // what reached the window).
  Command* command(Command::Kind k) {
    const bool state_only = k == Command::Blend || k == Command::Filter;  // these last past a surface
    if (!direct_ || recording_off_ || (target_ != 0 && !state_only)) return nullptr;
    FrameRecord& r = record_[cur_];
    r.commands.push_back(Command{k});
    return &r.commands.back();
  }

  void clear_gl(uint32_t rgba) {
    if (Command* c = command(Command::Clear)) c->rgba = rgba;
    glClearColor((rgba & 255) / 255.f, ((rgba >> 8) & 255) / 255.f, ((rgba >> 16) & 255) / 255.f,
                 ((rgba >> 24) & 255) / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The frame's own clear, if it still waits (before anything else touches the canvas).
  void clear_now() {
    if (!pending_clear_) return;
    pending_clear_ = false;
    const int keep = target_;
    if (keep != 0) {
      target_ = 0;
      bind_current_target();
    }
    clear_gl(pending_rgba_);
    if (keep != 0) {
      target_ = keep;
      bind_current_target();
    }
  }

  // Draws the last frame's record again into the target tex (the same calls in the same order,
  // so the same picture), then puts back the target, blend mode, filter and projection of now.
  // A picture that was freed since is left out.
  void redraw_last_frame(int tex) {
    const FrameRecord& r = record_[last_];
    const int keep_target = target_, keep_blend = blend_;
    const bool keep_smooth = smooth_;
    const float saved[4] = {proj_[0], proj_[1], proj_[2], proj_[3]};
    recording_off_ = true;
    target_ = tex;
    bind_current_target();
    for (const Command& c : r.commands) {
      switch (c.kind) {
        case Command::Projection: set_projection(c.p[0], c.p[1], c.p[2], c.p[3]); break;
        case Command::Clear: clear_gl(c.rgba); break;
        case Command::Blend: set_blend(c.value); break;
        case Command::Filter: smooth_ = c.value != 0; break;
        case Command::Triangles:
          if (tex_.count(c.value) || c.value == 0) draw(c.value, &r.verts[c.first], static_cast<int>(c.count), smooth_);
          break;
      }
    }
    target_ = keep_target;
    bind_current_target();
    set_blend(keep_blend);
    smooth_ = keep_smooth;
    set_projection(saved[0], saved[1], saved[2], saved[3]);
    recording_off_ = false;
  }

  void attrib_pointers() {
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
  }

  void apply_filter(Tex& t, bool smooth) {
    int f = smooth ? 1 : 0;
    if (t.filter == f) return;
    GLint mode = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    t.filter = f;
  }

  void draw(int tex, const Vertex* v, int count, bool smooth) {
    auto it = tex_.find(tex);
    if (it == tex_.end()) it = tex_.find(white_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    apply_filter(it->second, smooth);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * count), v, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
  }

  // Binds the framebuffer of the current target (0: the canvas of this frame, or the window when
  // the frame is drawn straight into it) and its viewport.
  void bind_current_target() {
    int id = target_ ? target_ : canvas_[cur_];
    auto it = tex_.find(id);
    if (it == tex_.end() || !it->second.fbo) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);  // the window: the frame is drawn straight into it
      if (direct_) glViewport(0, 0, record_[cur_].w, record_[cur_].h);
      fbo_flip_ = false;
      return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glViewport(0, 0, it->second.w, it->second.h);
    fbo_flip_ = true;
  }

  GlWindowHooks hooks_;
  GLuint prog_ = 0, vbo_ = 0;
  GLint u_proj_ = -1;
  std::unordered_map<int, Tex> tex_;
  int next_id_ = 1;
  int white_ = 0;
  bool smooth_ = true;
  bool has_max_ = false;
  bool fbo_flip_ = true;
  int target_ = 0;
  int canvas_[2] = {0, 0};
  int cur_ = 0, last_ = 1;
  bool has_last_ = false;
  bool direct_ = false, last_direct_ = false;  // the frame (the last frame) went straight to the window
  FrameRecord record_[2];
  bool recording_off_ = false;  // while a record is drawn again
  bool pending_clear_ = false;  // the frame's own clear has not been made yet
  uint32_t pending_rgba_ = 0;
  int blend_ = 0;
  float proj_[4] = {0, 0, 960, 540};
};

}  // namespace

std::unique_ptr<Renderer> make_gl_renderer(GlWindowHooks hooks) {
  return std::make_unique<GlRenderer>(std::move(hooks));
}

}  // namespace rt
