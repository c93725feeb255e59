// The program's icon, drawn in code: two parallel lines turning a rounded
// corner, on the dialog's green. The FLTK binding shows these pixels as
// the window icon; the Windows resource file carries the same picture as
// an .ico file (app/win32/vemora.ico), which a test keeps equal to
// ProgramIconFile().
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

inline constexpr int kProgramIconSize = 32;

// kProgramIconSize x kProgramIconSize pixels, RGBA, row by row from the top.
std::vector<uint8_t> ProgramIconPixels();

// The same picture as the bytes of a Windows .ico file: one 32 x 32 image
// of 32 bits per pixel (alpha included) with an all-opaque mask.
std::vector<uint8_t> ProgramIconFile();

}  // namespace ui
