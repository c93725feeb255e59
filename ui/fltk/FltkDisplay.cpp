// Kept apart from the binding: the X headers define names (None, Bool...)
// that clash with the control classes.
#include "FltkDisplay.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

namespace ui::fltk {

bool OpenDisplay() {
  // FLTK's own fl_open_display() ends the process when the display cannot
  // be reached; the program must instead close the form without saving.
  if (fl_display) return true;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    if (name && *name) {
      std::fprintf(stderr, "vemora: cannot open the display \"%s\"\n", name);
    } else {
      std::fprintf(stderr, "vemora: no display to show the settings dialog on (DISPLAY is not set)\n");
    }
    return false;
  }
  fl_open_display(display);
  return true;
}

bool MoveWindowOnScreen(Fl_Window* window, int x, int y) {
  if (!fl_display || !window->shown()) return false;
  XMoveWindow(fl_display, fl_xid(window), x, y);
  XFlush(fl_display);
  for (int i = 0; i < 100 && (window->x() != x || window->y() != y); ++i) Fl::wait(0.01);
  return window->x() == x && window->y() == y;
}

void KeepAbove(Fl_Window& window, Fl_Window& owner) {
  if (!fl_display || !window.shown() || !owner.shown()) return;
  XSetTransientForHint(fl_display, fl_xid(&window), fl_xid(&owner));
  XFlush(fl_display);
}

}  // namespace ui::fltk
