// How the host's colours, line types and widths look in the preview.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

// Stroke width in pixels for a host width value: 0 and below draw the
// thinnest line (1 px); a positive value is read as hundredths of a
// millimetre on the sheet at 5 px per millimetre, at least 1 px and at
// most 12 px.
double StrokeWidthPx(int32_t wid);

// The dash pattern of a host line-type code, in pixels for a 1 px line
// (longer for thicker lines); empty for a solid line.
std::vector<double> DashPattern(int32_t ltp);

// "#rrggbb" of a colour value r + 256*g + 65536*b; black for a value
// outside 0..0xFFFFFF.
std::string ColourHex(int32_t value);

}  // namespace preview
