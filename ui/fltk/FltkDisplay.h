// The X display: opening it for FLTK without letting FLTK end the process,
// and moving a window on it as the user would.
#pragma once

class Fl_Window;

namespace ui::fltk {

// Connects FLTK to the display named by DISPLAY. False, after a message on
// standard error, when there is none to reach.
bool OpenDisplay();

// Moves the shown window on the screen as the user would (the window
// manager, or the X server without one, moves it and FLTK hears of it),
// and waits up to a second until FLTK reports it at x, y. False when it
// did not get there.
bool MoveWindowOnScreen(Fl_Window* window, int x, int y);

}  // namespace ui::fltk
