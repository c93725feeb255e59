// How the host's line types and widths look on a screen, for anything that
// shows drawing commands: `jgtool preview` and the settings dialog's
// preview take them from here, beside the display colours of
// TJgHostSettings::GetColorDisp, so the two pictures agree.
#pragma once

#include <cstdint>
#include <vector>

namespace jg_display {

// Stroke width in pixels for a host width value: 0 and below draw the
// thinnest line (1 px); a positive value is read as hundredths of a
// millimetre on the sheet at 5 px per millimetre, at least 1 px and at
// most 12 px.
double StrokeWidthPx(int32_t wid);

// The dash pattern of a host line-type code, "dash gap dash gap ..." in
// pixels for a 1 px line; empty for a solid line.
std::vector<double> DashPattern(int32_t ltp);

// A dash pattern as drawn with a stroke widthPx wide: every length
// multiplied by the width, by 1 for strokes thinner than a pixel.
std::vector<double> DashForWidth(const std::vector<double>& pattern, double widthPx);

}  // namespace jg_display
