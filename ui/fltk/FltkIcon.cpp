#include "FltkIcon.h"

#include "ui/ProgramIcon.h"

namespace ui::fltk {

std::unique_ptr<Fl_RGB_Image> MakeProgramIcon(std::vector<unsigned char>& pixels) {
  const std::vector<uint8_t> rgba = ProgramIconPixels();
  pixels.assign(rgba.begin(), rgba.end());
  return std::make_unique<Fl_RGB_Image>(pixels.data(), kProgramIconSize, kProgramIconSize, 4);
}

}  // namespace ui::fltk
