// Window and display. The GUI layer has its own size (gui_w x gui_h); the world layer is view 0.
// The picture is scaled to the window without distortion (letterboxed).
#pragma once

namespace rt {

int window_get_width();
int window_get_height();
void window_set_size(int w, int h);
bool window_get_fullscreen();
void window_set_fullscreen(bool on);
void window_center();
void window_set_caption(const char* title);
int display_get_width();
int display_get_height();
void display_set_gui_size(double w, double h);
double display_get_gui_width();
double display_get_gui_height();
// The application surface (the picture that the world layer is drawn into).
void application_surface_resize(int w, int h);
int browser_width();
int browser_height();

}  // namespace rt
