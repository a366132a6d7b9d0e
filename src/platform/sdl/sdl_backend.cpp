// The desktop backend: an SDL2 window with an OpenGL ES context, the GL renderer, OpenAL audio,
// and SDL's events fed to the runtime's input (keys, text, mouse through the letterbox, touch
// fingers, game controllers with hot-plug, focus loss as the system's pause).
#include <SDL.h>

#include <time.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_internal.h"
#include "platform/gl/gl_renderer.h"
#include "platform/input.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/x11_window.h"
#include "platform/window.h"

namespace rt {
namespace {

constexpr const char* kTitle = "Kelmar's Contract";

int map_key(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + (k - SDLK_KP_1);
  if (k >= SDLK_F1 && k <= SDLK_F12) return vk_f1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_KP_0: return '0';
    case SDLK_BACKSPACE: return vk_backspace;
    case SDLK_TAB: return vk_tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk_enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk_shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk_control;
    case SDLK_LALT:
    case SDLK_RALT: return vk_alt;
    case SDLK_ESCAPE: return vk_escape;
    case SDLK_SPACE: return vk_space;
    case SDLK_LEFT: return vk_left;
    case SDLK_UP: return vk_up;
    case SDLK_RIGHT: return vk_right;
    case SDLK_DOWN: return vk_down;
    case SDLK_DELETE: return vk_delete;
    default: break;
  }
  // Sign keys have no code of their own (some would read as the arrows or Delete): the game
  // asks for them by the character they type (keyboard_check_char).
  return vk_nokey;
}

// The keyboard layout for keyboard_check_char: the key that types c unshifted on the player's
// layout (SDL's key of that character and its scan code) and the number pad's key of that sign.
// A shifted sign that no key types unshifted is taken as Shift with the US key under it, when
// the player's layout has the US unshifted sign on that key ("+" is Shift and "=" there). The
// runtime also learns, from each typed character, the key that typed it.
std::vector<int> sdl_keys_of_char(int c) {
  static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
  static const char kUnshifted[] = "`1234567890-=[]\\;',./";
  static const SDL_Scancode kUsKeys[] = {
      SDL_SCANCODE_GRAVE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
      SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9,
      SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_LEFTBRACKET,
      SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_SEMICOLON,
      SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH};
  std::vector<int> keys;
  auto add = [&keys](SDL_Scancode sc) {
    if (sc != SDL_SCANCODE_UNKNOWN) keys.push_back(static_cast<int>(sc));
  };
  if (c <= ' ' || c == 127) {
    if (c == ' ') add(SDL_SCANCODE_SPACE);
    return keys;
  }
  const int lower = c < 128 ? std::tolower(c) : c;
  const SDL_Scancode own = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(lower));
  add(own);
  switch (c) {
    case '+': add(SDL_SCANCODE_KP_PLUS); break;
    case '-': add(SDL_SCANCODE_KP_MINUS); break;
    case '*': add(SDL_SCANCODE_KP_MULTIPLY); break;
    case '/': add(SDL_SCANCODE_KP_DIVIDE); break;
    case '.': add(SDL_SCANCODE_KP_PERIOD); break;
    case '0': add(SDL_SCANCODE_KP_0); break;
    default:
      if (c >= '1' && c <= '9') add(static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (c - '1')));
      break;
  }
  const char* shifted = c < 127 ? std::strchr(kShifted, c) : nullptr;
  if (own == SDL_SCANCODE_UNKNOWN && shifted) {
    const size_t k = static_cast<size_t>(shifted - kShifted);
    if (SDL_GetKeyFromScancode(kUsKeys[k]) == static_cast<SDL_Keycode>(kUnshifted[k])) add(kUsKeys[k]);
  }
  return keys;
}

int map_pad_button(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return gp_face1;
    case SDL_CONTROLLER_BUTTON_B: return gp_face2;
    case SDL_CONTROLLER_BUTTON_X: return gp_face3;
    case SDL_CONTROLLER_BUTTON_Y: return gp_face4;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return gp_shoulderl;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return gp_shoulderr;
    case SDL_CONTROLLER_BUTTON_BACK: return gp_select;
    case SDL_CONTROLLER_BUTTON_START: return gp_start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return gp_stickl;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return gp_stickr;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return gp_padu;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return gp_padd;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return gp_padl;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return gp_padr;
    default: return -1;
  }
}

double axis_value(Sint16 v) {
  double d = v / 32767.0;
  return d < -1 ? -1 : (d > 1 ? 1 : d);
}

class SdlPlatform : public Platform {
 public:
  ~SdlPlatform() override {
    for (auto& kv : pads_) SDL_GameControllerClose(kv.second.ctl);
    if (ctx_) SDL_GL_DeleteContext(ctx_);
    if (win_) SDL_DestroyWindow(win_);
    SDL_Quit();
  }

  // Makes the window and its GL context; false (with the reason on stderr) when it cannot.
  bool open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    win_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 540,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!win_) {
      std::fprintf(stderr, "sdl: window: %s\n", SDL_GetError());
      return false;
    }
    ctx_ = SDL_GL_CreateContext(win_);
    if (!ctx_) {
      std::fprintf(stderr, "sdl: GL ES context: %s\n", SDL_GetError());
      return false;
    }
    SDL_GL_MakeCurrent(win_, ctx_);
    set_paced(true);
    SDL_StartTextInput();
    input_feed::set_layout(sdl_keys_of_char);
    return true;
  }

  SDL_Window* window() { return win_; }

  bool init(const std::string& title, int w, int h) override {
    set_caption(title.empty() ? kTitle : title);
    if (w > 0 && h > 0) {
      set_window_size(w, h);
      center();
    }
    SDL_ShowWindow(win_);
    return true;
  }

  bool poll_events() override {
    bool alive = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: alive = false; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          const int k = map_key(e.key.keysym.sym);
          const int scan = static_cast<int>(e.key.keysym.scancode);
          if (e.key.repeat) {
            if (e.type == SDL_KEYDOWN) input_feed::key_repeat(k);
            break;
          }
          if (k == vk_nokey && scan == SDL_SCANCODE_UNKNOWN) break;
          if (e.type == SDL_KEYDOWN) input_feed::key_down(k, scan);
          else input_feed::key_up(k, scan);
          break;
        }
        case SDL_TEXTINPUT: feed_text(e.text.text); break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          move_mouse(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          int b = e.button.button == SDL_BUTTON_LEFT ? mb_left
                  : e.button.button == SDL_BUTTON_RIGHT ? mb_right
                  : e.button.button == SDL_BUTTON_MIDDLE ? mb_middle : mb_none;
          move_mouse(e.button.x, e.button.y);
          if (b != mb_none) input_feed::mouse_button(0, b, e.type == SDL_MOUSEBUTTONDOWN);
          break;
        }
        case SDL_MOUSEWHEEL: {
          if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
          const int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
          input_feed::mouse_wheel(-y);  // SDL counts away from the player as positive
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger); break;
        case SDL_CONTROLLERDEVICEADDED: pad_added(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: pad_removed(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
          int slot = pad_slot(e.cbutton.which);
          int b = map_pad_button(e.cbutton.button);
          if (slot >= 0 && b >= 0) input_feed::pad_button(slot, b, e.type == SDL_CONTROLLERBUTTONDOWN);
          break;
        }
        case SDL_CONTROLLERAXISMOTION: {
          int slot = pad_slot(e.caxis.which);
          if (slot < 0) break;
          double v = axis_value(e.caxis.value);
          switch (e.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: input_feed::pad_axis(slot, gp_axislh, v); break;
            case SDL_CONTROLLER_AXIS_LEFTY: input_feed::pad_axis(slot, gp_axislv, v); break;
            case SDL_CONTROLLER_AXIS_RIGHTX: input_feed::pad_axis(slot, gp_axisrh, v); break;
            case SDL_CONTROLLER_AXIS_RIGHTY: input_feed::pad_axis(slot, gp_axisrv, v); break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input_feed::pad_trigger(slot, gp_shoulderlb, v < 0 ? 0 : v); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input_feed::pad_trigger(slot, gp_shoulderrb, v < 0 ? 0 : v); break;
            default: break;
          }
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            input_feed::os_pause();
          break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: input_feed::os_pause(); break;
        default: break;
      }
    }
    return alive;
  }

  int window_width() override {
    int w = 0, h = 0;
    SDL_GetWindowSize(win_, &w, &h);
    return w;
  }
  int window_height() override {
    int w = 0, h = 0;
    SDL_GetWindowSize(win_, &w, &h);
    return h;
  }
  void set_window_size(int w, int h) override {
    if (!fullscreen()) SDL_SetWindowSize(win_, w, h);
  }
  // Desktop fullscreen, through SDL where a window manager carries it out; on an X server without
  // one the window covers the display by hand.
  void set_fullscreen(bool on) override {
    if (covering_ || (on && !x11_window_manager_runs(win_))) {
      cover_display(on);
      return;
    }
    SDL_SetWindowFullscreen(win_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  bool fullscreen() override {
    return covering_ ||
           (SDL_GetWindowFlags(win_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  }
  int display_width() override {
    SDL_DisplayMode m;
    return SDL_GetDesktopDisplayMode(display(), &m) == 0 ? m.w : window_width();
  }
  int display_height() override {
    SDL_DisplayMode m;
    return SDL_GetDesktopDisplayMode(display(), &m) == 0 ? m.h : window_height();
  }
  void set_caption(const std::string& title) override { SDL_SetWindowTitle(win_, title.c_str()); }
  void center() override {
    SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED_DISPLAY(display()), SDL_WINDOWPOS_CENTERED_DISPLAY(display()));
  }

  // 60 frames a second. Where the display refreshes at 60 Hz and takes a swap interval, the swap
  // itself waits for the refresh and pace() only keeps the schedule; elsewhere pace() sleeps until
  // shortly before the frame is due and waits out the rest precisely.
  void pace() override {
    using std::chrono::nanoseconds;
    if (!paced_) return;
    const int64_t now = now_ns();
    next_ = next_ == 0 ? now + kPeriodNs : next_ + kPeriodNs;
    if (now > next_ + 4 * kPeriodNs) {  // fell far behind: start afresh, no catch-up burst
      next_ = now;
      return;
    }
    // The swap waited for the display: no sleep on top of it (the schedule stays 60 a second, so
    // a swap that only seems to wait never runs the game fast).
    if (vsync_ && now + kVsyncSlackNs >= next_) return;
    sleep_until_ns(next_ - kSpinNs);
    while (now_ns() < next_) std::this_thread::yield();
  }

  void set_paced(bool on) override {
    paced_ = on;
    vsync_ = on && display_refresh_is_60() && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    next_ = 0;
  }

 private:
  struct Pad {
    SDL_GameController* ctl = nullptr;
    int slot = 0;
  };

  int display() {
    int d = SDL_GetWindowDisplayIndex(win_);
    return d < 0 ? 0 : d;
  }

  // No window manager: the window moves over the whole display and takes its size; the way back
  // puts it where it was, as large as it was.
  void cover_display(bool on) {
    if (on == covering_) return;
    if (on) {
      SDL_Rect screen;
      if (SDL_GetDisplayBounds(display(), &screen) != 0) return;
      SDL_GetWindowPosition(win_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(win_, &windowed_.w, &windowed_.h);
      SDL_SetWindowPosition(win_, screen.x, screen.y);
      SDL_SetWindowSize(win_, screen.w, screen.h);
      SDL_RaiseWindow(win_);
    } else {
      SDL_SetWindowSize(win_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(win_, windowed_.x, windowed_.y);
    }
    covering_ = on;
  }

  // Window points to GUI coordinates, through the letterbox of the canvas.
  void to_gui(double wx, double wy, double& gx, double& gy) {
    int cw = gfx::canvas_width(), ch = gfx::canvas_height();
    Letterbox b = letterbox(cw, ch, window_width(), window_height());
    double cx = b.scale > 0 ? (wx - b.x) / b.scale : 0, cy = b.scale > 0 ? (wy - b.y) / b.scale : 0;
    gx = cx * display_get_gui_width() / cw;
    gy = cy * display_get_gui_height() / ch;
  }

  void move_mouse(int x, int y) {
    double gx, gy;
    to_gui(x, y, gx, gy);
    input_feed::mouse_move_gui(gx, gy);
  }

  void feed_text(const char* utf8) {
    std::string s(utf8);
    for (size_t i = 0; i < s.size();) {
      size_t start = i;
      gfx::utf8_next(s, i);
      input_feed::text(s.substr(start, i - start));
    }
  }

  void finger(const SDL_TouchFingerEvent& f) {
    double gx, gy;
    to_gui(f.x * window_width(), f.y * window_height(), gx, gy);
    auto it = fingers_.find(f.fingerId);
    if (f.type == SDL_FINGERDOWN && it == fingers_.end()) {
      // The lowest free touch device.
      for (int d = 0; d < kMaxTouch; ++d) {
        bool used = false;
        for (auto& kv : fingers_) used |= kv.second == d;
        if (!used) {
          it = fingers_.emplace(f.fingerId, d).first;
          break;
        }
      }
    }
    if (it == fingers_.end()) return;
    bool down = f.type != SDL_FINGERUP;
    input_feed::touch(it->second, down, gx, gy);
    if (!down) fingers_.erase(it);
  }

  void pad_added(int joystick_index) {
    if (!SDL_IsGameController(joystick_index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(joystick_index);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads_.count(id)) {
      SDL_GameControllerClose(c);
      return;
    }
    for (int s = 0; s < kMaxPads; ++s) {
      bool used = false;
      for (auto& kv : pads_) used |= kv.second.slot == s;
      if (!used) {
        pads_[id] = {c, s};
        input_feed::pad_connect(s, true);
        return;
      }
    }
    SDL_GameControllerClose(c);
  }

  void pad_removed(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    input_feed::pad_connect(it->second.slot, false);
    SDL_GameControllerClose(it->second.ctl);
    pads_.erase(it);
  }

  int pad_slot(SDL_JoystickID id) {
    auto it = pads_.find(id);
    return it == pads_.end() ? -1 : it->second.slot;
  }

  static constexpr int64_t kPeriodNs = 1000000000 / 60;
  static constexpr int64_t kVsyncSlackNs = 2000000;  // a swap that returns this close is a wait
  static constexpr int64_t kSpinNs = 200000;         // the last part of a wait: no sleep's lateness

  static int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Sleeps until the steady clock reads t (returns at once when it is past).
  static void sleep_until_ns(int64_t t) {
#ifdef __linux__
    // steady_clock is CLOCK_MONOTONIC here: one absolute sleep, no drift from repeated ones.
    timespec ts{static_cast<time_t>(t / 1000000000), static_cast<long>(t % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t)));
#endif
  }

  bool display_refresh_is_60() {
    SDL_DisplayMode m;
    return SDL_GetCurrentDisplayMode(display(), &m) == 0 && m.refresh_rate >= 59 && m.refresh_rate <= 61;
  }

  SDL_Window* win_ = nullptr;
  SDL_GLContext ctx_ = nullptr;
  bool covering_ = false;  // fullscreen by hand (no window manager)
  SDL_Rect windowed_{0, 0, 960, 540};
  bool paced_ = true, vsync_ = false;
  int64_t next_ = 0;
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace

Backend make_sdl_backend() {
  Backend b;
  auto p = std::make_unique<SdlPlatform>();
  if (!p->open()) return b;
  SDL_Window* win = p->window();
  GlWindowHooks hooks;
  hooks.drawable_size = [win](int& w, int& h) { SDL_GL_GetDrawableSize(win, &w, &h); };
  hooks.swap = [win] { SDL_GL_SwapWindow(win); };
  b.renderer = make_gl_renderer(std::move(hooks));
  b.audio = make_openal_audio();
  b.platform = std::move(p);
  return b;
}

}  // namespace rt
