#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace rt {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

bool g_x_error = false;
int note_x_error(Display*, XErrorEvent*) {
  g_x_error = true;
  return 0;
}

// The window that the property `check` of `w` names, or None.
Window named_window(Display* d, Window w, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window found = None;
  if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    found = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return found;
}

}  // namespace

// A running manager (EWMH) names its own check window on the root, and that window names
// itself; a name left behind by a manager that has quit names a window that is gone.
bool x11_window_manager_runs(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window wm = named_window(d, DefaultRootWindow(d), check);
  if (wm == None) return false;
  XSync(d, False);
  g_x_error = false;
  auto* previous = XSetErrorHandler(note_x_error);
  const Window self = named_window(d, wm, check);
  XSync(d, False);
  XSetErrorHandler(previous);
  return !g_x_error && self == wm;
}

#else

bool x11_window_manager_runs(SDL_Window*) { return true; }

#endif

}  // namespace rt
