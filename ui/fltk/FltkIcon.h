// The program's window icon, drawn in code.
#pragma once

#include <FL/Fl_RGB_Image.H>

#include <memory>
#include <vector>

namespace ui::fltk {

// The program's icon (ui/ProgramIcon.h) as an FLTK image. The image refers
// to pixels, which must outlive it.
std::unique_ptr<Fl_RGB_Image> MakeProgramIcon(std::vector<unsigned char>& pixels);

}  // namespace ui::fltk
