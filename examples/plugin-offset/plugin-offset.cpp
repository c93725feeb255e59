// A plug-in for the host: "plugin-offset DISTANCE RADIUS" draws one line
// parallel to the polyline through the indicated points 1, 2, ... (up to
// 99, as far as they run without a gap; closed when the last point repeats
// the first), DISTANCE away from it (positive to the left of the direction
// from one point to the next, negative to the right), every corner rounded
// by an arc of RADIUS where the segments have room for it. Both are drawing
// units. The line goes on the host's current layer group and layer, in its
// current colour, line type and width.
//
// The exchange library reads the host's file and writes the commands; the
// multi-line library computes the line.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "exchange/JGaibu.h"
#include "multiline/MultiLine.h"

#ifdef _WIN32
#include <windows.h>
#endif

// The folder of this program, where the host leaves its temp file.
static std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring name(32768, L'\0');
  name.resize(GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
  return std::filesystem::path(name).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

// A finite decimal number, the whole argument and nothing else, read the
// same whatever the locale.
static bool ReadNumber(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && std::isfinite(value);
}

// The indicated points 1, 2, ... up to the first one the host did not give.
static std::vector<TCrossPoint> IndicatedPoints(const TJGdata& jg) {
  std::vector<TCrossPoint> points;
  for (size_t i = 1; i <= 99 && i < jg.IPoints.size() && jg.IPoints[i].flg; ++i) {
    points.push_back({jg.IPoints[i].x, jg.IPoints[i].y});
  }
  return points;
}

int main(int argc, char** argv) {
  double distance = 0.0, radius = 0.0;
  const bool usable = argc == 3 && ReadNumber(argv[1], distance) &&
                      ReadNumber(argv[2], radius) && radius >= 0.0;
  if (!usable) {
    std::fprintf(stderr,
                 "usage: plugin-offset DISTANCE RADIUS\n"
                 "  DISTANCE: drawing units, positive to the left of the points' direction\n"
                 "  RADIUS: the corners' radius in drawing units, 0 or more (0: sharp)\n");
  }

  const std::u16string tempFile = (ProgramFolder() / "JWC_TEMP.TXT").u16string();
  TJGdata jg;
  // Taking the file means that, whatever ends this program, the host finds
  // either the whole answer or no file, never its own request again. With
  // arguments it cannot use, the answer is that there is nothing to draw.
  jg.TakeTempFile(tempFile);
  jg.S_Init();  // the first attribute command of each kind is then written

  if (usable) {
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    jg.S_Col(jg.CurCol, 0);  // mode 0: the host's own colour code
    jg.S_Ltp(jg.CurLtp, 0);
    jg.S_Wid(-1);  // -1: the host's current width

    const std::vector<TCrossPoint> points = IndicatedPoints(jg);
    for (const OffsetPiece& piece : OffsetPath(points, IsClosedPath(points), distance, radius)) {
      std::visit(
          [&jg](const auto& p) {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, OffsetLine>) {
              jg.S_Line(p.start.x, p.start.y, p.end.x, p.end.y);
            } else {
              // Flatness 1 and tilt 0: a circular arc, counter-clockwise.
              jg.S_Arc(p.centre.x, p.centre.y, p.radius, p.startDeg, p.endDeg, 1.0, 0.0);
            }
          },
          piece);
    }
  }
  // The answer, in the encoding of the host's file; with nothing drawn it is
  // the single line "hq". Status 1: it could not be written (and is gone);
  // 2: the arguments were not usable.
  if (!jg.SaveTempFile(tempFile)) return 1;
  return usable ? 0 : 2;
}
