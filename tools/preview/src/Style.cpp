// Colour values of the preview.
#include "preview/Style.h"

namespace preview {

// Turns a colour value with red in its low byte into hex text: 0x0000FF gives #ff0000, and values
// outside 0 to 0xFFFFFF give black.
std::string ColourHex(int32_t value) {
  if (value < 0 || value > 0xFFFFFF) value = 0;
  static const char* kHex = "0123456789abcdef";
  const int r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
  std::string s = "#";
  for (int v : {r, g, b}) {
    s += kHex[v >> 4];
    s += kHex[v & 15];
  }
  return s;
}

}  // namespace preview
