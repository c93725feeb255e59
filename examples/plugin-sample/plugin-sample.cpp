// A plug-in for the host: draws a square on the side from indicated point 1
// to indicated point 2 (to the left of that direction), on the host's
// current layer group and layer, in its current colour, line type and
// width. Without both points it answers with nothing to draw.
#include <filesystem>

#include "exchange/JGaibu.h"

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

int main() {
  const std::u16string tempFile = (ProgramFolder() / "JWC_TEMP.TXT").u16string();

  TJGdata jg;
  // Taking the file means that, whatever ends this program, the host finds
  // either the whole answer or no file, never its own request again.
  const TJgReadResult read = jg.TakeTempFile(tempFile);
  jg.S_Init();  // the first attribute command of each kind is then written

  const TJgIndPoint& p1 = jg.IPoints[1];
  const TJgIndPoint& p2 = jg.IPoints[2];
  if (read.outcome == TJgReadResult::Outcome::Read && p1.flg && p2.flg) {
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    jg.S_Col(jg.CurCol, 0);  // mode 0: the host's own colour code
    jg.S_Ltp(jg.CurLtp, 0);
    jg.S_Wid(-1);  // -1: the host's current width
    // The side from 1 to 2, turned a quarter to the left, gives the others.
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double x3 = p2.x - dy, y3 = p2.y + dx;
    const double x4 = p1.x - dy, y4 = p1.y + dx;
    jg.S_Line(p1.x, p1.y, p2.x, p2.y);
    jg.S_Line(p2.x, p2.y, x3, y3);
    jg.S_Line(x3, y3, x4, y4);
    jg.S_Line(x4, y4, p1.x, p1.y);
  }
  // The answer, in the encoding of the host's file; with nothing drawn it is
  // the single line "hq". False: it could not be written (and is gone).
  return jg.SaveTempFile(tempFile) ? 0 : 1;
}
