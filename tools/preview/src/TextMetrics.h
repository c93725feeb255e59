// Estimated sizes of texts: no font is measured, so lengths follow the
// host's rule of full-width and half-width characters, and a sans-serif
// font's rough proportions.
#pragma once

#include <string>
#include <string_view>

namespace preview {

// Estimated length of a text along its direction: a full-width character
// takes the character width w, a half-width one half of it, and the spacing
// d lies between neighbours.
double TextLength(std::u16string_view s, double w, double d);

// Rough natural length of a text set in a sans-serif font of em size h:
// 0.6 em for a half-width character, 1 em for a full-width one.
double NaturalLength(std::u16string_view s, double h);

// Approximate width in ems of escaped UTF-8 text: 1 em for characters from
// U+1100 up (CJK and other wide scripts), 0.6 em for the rest; an entity
// counts as several characters, which errs on the generous side.
double EmWidth(const std::string& utf8);

}  // namespace preview
