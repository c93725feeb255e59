// The X display: opening it for FLTK without letting FLTK end the process,
// moving a window on it as the user would, and telling the window manager
// which window a message belongs to.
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

// Marks the shown window as owned by owner (WM_TRANSIENT_FOR): the window
// manager keeps it above owner, on owner's desktop, and out of the task
// bar.
void KeepAbove(Fl_Window& window, Fl_Window& owner);

}  // namespace ui::fltk
