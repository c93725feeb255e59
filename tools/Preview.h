// jgtool preview: draws the entities of a command file (or of any host temp
// file) as an SVG picture, optionally with the indicated points of a host
// file as the base line, and optionally rasterised to PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TJGdata;

namespace jgtool::preview {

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

struct RenderStats {
  int drawn = 0;    // entities that appear in the picture
  int skipped = 0;  // entities left out: degenerate or out of range
};

// The entities stored in drawing, in the order of its entity index, as a
// whole SVG document. With base, its indicated points are drawn on top,
// numbered, and points 1..n up to the first gap are joined by a thin grey
// line underneath everything.
std::string RenderSvg(const TJGdata& drawing, const TJGdata* base, RenderStats* stats = nullptr);

// Reads a host temp file or a command file into jg through the library's
// reader. False, with a message for the user, when the file cannot be read.
bool LoadDrawing(const std::string& path, TJGdata& jg, std::string& error);

// Rasterises svg_path into png_path by running converter (a program name or
// path; arguments are passed as a list, no shell). False, with a message,
// when the converter cannot be started or fails.
bool ConvertToPng(const std::string& converter, const std::string& svg_path,
                  const std::string& png_path, std::string& error);

// The whole command: preview COMMANDS [--base HOSTFILE] -o OUT.svg [--png OUT.png].
// 0 on success, 1 when a file cannot be read or written or the PNG cannot be
// made, 2 for wrong arguments.
int RunPreview(const std::vector<std::string>& args);

}  // namespace jgtool::preview
