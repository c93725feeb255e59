// Opening the X display for FLTK without letting FLTK end the process.
#pragma once

namespace ui::fltk {

// Connects FLTK to the display named by DISPLAY. False, after a message on
// standard error, when there is none to reach.
bool OpenDisplay();

}  // namespace ui::fltk
