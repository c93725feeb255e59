// How the host's colours, line types and widths look in the preview. The
// widths and dash patterns are the library's display rules
// (exchange/JgDisplayStyle.h), which the settings dialog shares.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/JgDisplayStyle.h"

namespace preview {

using jg_display::DashForWidth;
using jg_display::DashPattern;
using jg_display::StrokeWidthPx;

// "#rrggbb" of a colour value r + 256*g + 65536*b; black for a value
// outside 0..0xFFFFFF.
std::string ColourHex(int32_t value);

}  // namespace preview
